#include "engine/pass/TargetNames.h"

#include "engine/platform/FileSystem.h"

namespace morvex {

TargetNames::TargetNames(const std::vector<std::string>& entries) {
    if constexpr (platform::kNamesIgnoreCase) {
        folded_.reserve(entries.size());
        for (const auto& entry : entries) folded_.insert(platform::caseFolded(entry));
    } else {
        exact_.reserve(entries.size());
        exact_.insert(entries.begin(), entries.end());
    }
}

bool TargetNames::contains(const std::string& entry) const {
    if constexpr (platform::kNamesIgnoreCase) return folded_.contains(platform::caseFolded(entry));
    return exact_.contains(entry);
}

}  // namespace morvex
