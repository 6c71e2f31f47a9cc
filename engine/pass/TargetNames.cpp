#include "engine/pass/TargetNames.h"

#include <string>
#include <unordered_set>

#include "engine/listing/ListingOrder.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

TargetNames::TargetNames(const ListingEntries& target, const FilteredEntries& source)
    : held_(source.size()) {
    if constexpr (platform::kNamesIgnoreCase) {
        std::unordered_set<std::string> folded;
        folded.reserve(target.size());
        for (const auto entry : target) folded.insert(platform::caseFolded(entry));
        for (std::size_t i = 0; i < source.size(); ++i)
            held_[i] = folded.contains(platform::caseFolded(source[i]));
        return;
    }
    // One step through both listings: the listing order is total, ties broken by the bytes,
    // so equal entries meet.
    std::size_t at = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto entry = source[i];
        while (at < target.size() && listingLess(target[at], entry)) ++at;
        held_[i] = at < target.size() && target[at] == entry;
    }
}

}  // namespace morvex
