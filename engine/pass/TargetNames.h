#pragma once
// The entries of a target listing, for finding a source entry among them as the target's
// file system finds a name: exactly on Linux, without regard to letter case on Windows,
// where a source "Brief.doc" and a target "BRIEF.DOC" are one file.

#include <string>
#include <unordered_set>
#include <vector>

namespace morvex {

class TargetNames {
public:
    // Keeps a reference to `entries`, sorted in listing order, which must outlive it.
    explicit TargetNames(const std::vector<std::string>& entries);

    bool contains(const std::string& entry) const;

private:
    // Exact names are found in the sorted listing itself: a folder of 200,000 files then
    // needs no second copy of its names. Folded names have an order of their own.
    const std::vector<std::string>& entries_;
    std::unordered_set<std::string> folded_;
};

}  // namespace morvex
