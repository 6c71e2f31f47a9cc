#pragma once
// Which entries of a filtered source listing the target listing holds too, found as the
// target's file system finds a name: exactly on Linux, without regard to letter case on
// Windows, where a source "Brief.doc" and a target "BRIEF.DOC" are one file. Worked out once
// when the walk enters a folder, for the walk and the threads that look ahead of it.

#include <cstddef>
#include <vector>

#include "engine/filter/ExceptionFilter.h"
#include "engine/listing/ListingEntries.h"

namespace morvex {

class TargetNames {
public:
    // Both sorted in listing order; neither is kept.
    TargetNames(const ListingEntries& target, const FilteredEntries& source);

    // Whether the target holds the source entry at `index`.
    bool has(std::size_t index) const { return held_[index]; }

private:
    std::vector<bool> held_;
};

}  // namespace morvex
