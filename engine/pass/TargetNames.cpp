#include "engine/pass/TargetNames.h"

#include <algorithm>

#include "engine/listing/ListingOrder.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

TargetNames::TargetNames(const ListingEntries& entries) : entries_(entries) {
    if constexpr (platform::kNamesIgnoreCase) {
        folded_.reserve(entries.size());
        for (const auto entry : entries) folded_.insert(platform::caseFolded(entry));
    }
}

bool TargetNames::contains(std::string_view entry) const {
    if constexpr (platform::kNamesIgnoreCase) return folded_.contains(platform::caseFolded(entry));
    // The listing order is total, ties broken by the bytes: equal entries sort together.
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), entry, listingLess);
    return found != entries_.end() && *found == entry;
}

}  // namespace morvex
