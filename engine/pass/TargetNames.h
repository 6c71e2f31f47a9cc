#pragma once
// The entries of a target listing, for finding a source entry among them as the target's
// file system finds a name: exactly on Linux, without regard to letter case on Windows,
// where a source "Brief.doc" and a target "BRIEF.DOC" are one file.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace morvex {

class TargetNames {
public:
    // Keeps views of `entries`, which must outlive it.
    explicit TargetNames(const std::vector<std::string>& entries);

    bool contains(const std::string& entry) const;

private:
    std::unordered_set<std::string_view> exact_;
    std::unordered_set<std::string> folded_;
};

}  // namespace morvex
