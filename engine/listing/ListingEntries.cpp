#include "engine/listing/ListingEntries.h"

#include "engine/listing/ListingOrder.h"

namespace morvex {

ListingEntries::ListingEntries(std::initializer_list<std::string_view> entries) {
    for (const auto entry : entries) add(entry);
}

void ListingEntries::sort() {
    std::sort(spots_.begin(), spots_.end(), [this](TextStore::Spot a, TextStore::Spot b) {
        return listingLess(entryAt(a), entryAt(b));
    });
}

void ListingEntries::clear() {
    spots_.clear();
    texts_.rewind();
}

}  // namespace morvex
