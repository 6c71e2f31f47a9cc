#include "engine/pass/TargetNames.h"

#include <string>
#include <unordered_set>

#include "engine/listing/ListingOrder.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

TargetNames::TargetNames(const ListingEntries& target, const FilteredEntries& source)
    : held_(source.size()) {
    if constexpr (platform::kNamesIgnoreCase) {
        // A folder and a file of the same text are two entries.
        const auto key = [](std::string_view text, bool folder) {
            return (folder ? "/" : "") + platform::caseFolded(text);
        };
        std::unordered_set<std::string> folded;
        folded.reserve(target.size());
        for (std::size_t i = 0; i < target.size(); ++i)
            folded.insert(key(target[i], target.isFolder(i)));
        for (std::size_t i = 0; i < source.size(); ++i)
            held_[i] = folded.contains(key(source[i], source.isFolder(i)));
        return;
    }
    // One step through both listings: the listing order is total, ties broken by the bytes
    // and then the kind, so equal entries meet.
    std::size_t at = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto entry = source[i];
        while (at < target.size() &&
               entryLess(target[at], target.isFolder(at), entry, source.isFolder(i)))
            ++at;
        held_[i] = at < target.size() && target[at] == entry &&
                   target.isFolder(at) == source.isFolder(i);
    }
}

}  // namespace morvex
