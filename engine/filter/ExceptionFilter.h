#pragma once
// Which entries of a listing the exception masks let through. The masks are compiled once,
// when the first entry is tested: a malformed one raises MaskError there, before any entry
// is picked, and a listing with no entries tests nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/filter/Mask.h"
#include "engine/listing/IndexIterator.h"
#include "engine/listing/ListingEntries.h"

namespace morvex {

// The exception masks in list order. Duplicates and empty masks are allowed.
using ExceptionList = std::vector<std::string>;

// Which of a listing's entries a filter lets through: all of them, where no mask excludes
// one, which costs nothing however large the folder; else those at the positions picked,
// in order.
struct FilteredPositions {
    // No file system holds 2^32 entries in one folder.
    using Position = std::uint32_t;
    std::vector<Position> picked;  // used unless `all`
    bool all = false;
};

// A listing's entries at a list of positions into it, read in place. A view points
// at the listing's entries and at the positions, not at their contents: it reads
// what they hold at the time, so entries moved out and back are read again. Its iterators,
// like a vector's, last as long as the contents.
class FilteredEntries {
public:
    using Position = FilteredPositions::Position;

    using Iterator = IndexIterator<FilteredEntries>;
    using iterator = Iterator;
    using const_iterator = Iterator;
    using value_type = CStringView;

    FilteredEntries(const ListingEntries& source, const FilteredPositions& positions)
        : source_(&source), positions_(&positions) {}

    std::size_t size() const {
        return positions_->all ? source_->size() : positions_->picked.size();
    }
    bool empty() const { return size() == 0; }
    CStringView operator[](std::size_t index) const { return (*source_)[position(index)]; }
    bool isFolder(std::size_t index) const { return source_->isFolder(position(index)); }
    std::string_view name(std::size_t index) const { return source_->name(position(index)); }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    // A copy of the entries, for one who keeps them past a change of the listing.
    operator std::vector<std::string>() const { return {begin(), end()}; }

    friend bool operator==(const FilteredEntries& entries, const std::vector<std::string>& names) {
        return std::equal(entries.begin(), entries.end(), names.begin(), names.end());
    }
    friend bool operator==(const FilteredEntries& entries, const ListingEntries& listed) {
        return std::equal(entries.begin(), entries.end(), listed.begin(), listed.end());
    }

private:
    std::size_t position(std::size_t index) const {
        return positions_->all ? index : positions_->picked[index];
    }

    const ListingEntries* source_;
    const FilteredPositions* positions_;
};

class ExceptionFilter {
public:
    // With `on` false every entry passes and no mask is even compiled. The masks must
    // outlive the filter.
    ExceptionFilter(const ExceptionList& masks, bool on) : masks_(masks), on_(on) {}

    // The entries that match none of the masks (a folder's as "[name]").
    FilteredPositions pick(const ListingEntries& entries);

private:
    const ExceptionList& masks_;
    bool on_;
    std::optional<std::vector<CompiledMask>> compiled_;
};

}  // namespace morvex
