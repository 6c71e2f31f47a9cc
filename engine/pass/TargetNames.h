#pragma once
// The entries of a target listing, for finding a source entry among them as the target's
// file system finds a name: exactly on Linux, without regard to letter case on Windows,
// where a source "Brief.doc" and a target "BRIEF.DOC" are one file.

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/listing/ListingEntries.h"

namespace morvex {

class TargetNames {
public:
    // Keeps a reference to `entries`, sorted in listing order, which must outlive it.
    explicit TargetNames(const ListingEntries& entries);

    bool contains(std::string_view entry) const;

private:
    // Exact names are found in the sorted listing itself: a folder of 200,000 files then
    // needs no second copy of its names. Folded names have an order of their own.
    const ListingEntries& entries_;
    std::unordered_set<std::string> folded_;
};

}  // namespace morvex
