#pragma once
// The filtered source listing: the source listing's entries that match none of
// the exception masks, in the same order. It is what the left listing of the main window
// shows and what every pass reads on the source side.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/filter/ExceptionFilter.h"
#include "engine/listing/FolderListing.h"
#include "engine/listing/IndexIterator.h"

namespace morvex {

class FilteredListing {
public:
    using Positions = FilteredPositions;

    FilteredListing(const FolderListing& source, const ExceptionList& exceptions);

    // The filter switch ("Ausnahmen ausschließen"); on at every start. Changing it does not
    // rebuild: the caller does, as the window's check box does.
    bool filterOn() const { return filterOn_; }
    void setFilterOn(bool on) { filterOn_ = on; }

    // Empties the listing and refills it from the source listing, with every entry when the
    // switch is off (no mask is even compiled), else with the entries that pass the
    // exceptions. A malformed mask raises MaskError at the entry being tested; the entries
    // appended before it stay. An empty source listing tests nothing.
    void rebuild();

    // True when the source entry at `position` (counted from 1) matches none of the masks.
    // Every mask is tested in list order, also after one matched, so the first malformed
    // one raises MaskError even behind a match.
    bool matchesNoException(std::size_t position) const;

    std::size_t count() const { return entries().size(); }
    // Past the end raises EngineError ListIndexTooLarge.
    CStringView entry(std::size_t index) const;
    // The entries are the source listing's own: the filtered listing holds only where they
    // are, so that a large folder's names are held once.
    FilteredEntries entries() const { return {source_.entries(), positions_}; }

    // Called at the end of every rebuild, also one ended by a MaskError.
    void subscribe(std::function<void()> subscriber);


private:
    void fill();
    void notify();

    const FolderListing& source_;
    const ExceptionList& exceptions_;
    Positions positions_;
    std::vector<std::function<void()>> subscribers_;
    bool filterOn_ = true;
};

}  // namespace morvex
