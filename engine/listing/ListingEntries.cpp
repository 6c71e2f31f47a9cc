/*
 * Sorts and searches entries through their spots alone, looking up text and kind in the store at
 * each comparison.
 */
#include "engine/listing/ListingEntries.h"

#include "engine/listing/ListingOrder.h"

namespace morvex {

ListingEntries::ListingEntries(std::initializer_list<std::string_view> names) {
    for (const auto name : names) add(name);
}

void ListingEntries::sort() {
    std::sort(spots_.begin(), spots_.end(),
              [this](TextStore::Spot a, TextStore::Spot b) {
        return entryLess(entryAt(a), texts_.at(a)[0] == kFolder, entryAt(b),
                         texts_.at(b)[0] == kFolder);
    });
}

bool ListingEntries::holdsFile(std::string_view name) const {
    // Needs sorted entries. Searching as a non-folder passes over a folder x shown as "[x]" and
    // lands on a file named "[x]", if there is one.
    const auto at = std::partition_point(spots_.begin(), spots_.end(), [&](TextStore::Spot spot) {
        return entryLess(entryAt(spot), texts_.at(spot)[0] == kFolder, name, false);
    });
    return at != spots_.end() && texts_.at(*at)[0] != kFolder && entryAt(*at) == name;
}

void ListingEntries::clear() {
    spots_.clear();
    texts_.rewind();
}

}  // namespace morvex
