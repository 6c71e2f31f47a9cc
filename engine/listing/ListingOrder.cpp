#include "engine/listing/ListingOrder.h"

#include <algorithm>

namespace morvex {

namespace {

unsigned char fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// A text in brackets compares without its closing bracket, so that a name ends where a
// reader sees it end: "[cfg]" before "[cfg2]", where the bytes would put "]" after "2".
std::string_view orderKey(std::string_view text) {
    const bool bracketed = text.size() >= 2 && text.front() == '[' && text.back() == ']';
    return bracketed ? text.substr(0, text.size() - 1) : text;
}

}  // namespace

int listingCompare(std::string_view a, std::string_view b) {
    const std::string_view ka = orderKey(a), kb = orderKey(b);
    const auto n = std::min(ka.size(), kb.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (ka[i] == kb[i]) continue;  // the common case in sorted names, and cheaper than folding
        const auto fa = fold(ka[i]), fb = fold(kb[i]);
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    if (ka.size() != kb.size()) return ka.size() < kb.size() ? -1 : 1;
    return a.compare(b);
}

bool entryLess(std::string_view a, bool aFolder, std::string_view b, bool bFolder) {
    if (const int order = listingCompare(a, b)) return order < 0;
    return aFolder && !bFolder;
}

}  // namespace morvex
