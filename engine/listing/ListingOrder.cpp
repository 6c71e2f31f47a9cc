#include "engine/listing/ListingOrder.h"

#include <algorithm>

namespace morvex {

namespace {

unsigned char fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// A folder's entry compares without its closing bracket, so that its name ends where a
// reader sees it end: "[cfg]" before "[cfg2]", where the bytes would put "]" after "2".
std::string_view orderKey(std::string_view entry) {
    const bool folder = entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
    return folder ? entry.substr(0, entry.size() - 1) : entry;
}

}  // namespace

bool listingLess(std::string_view a, std::string_view b) {
    const std::string_view ka = orderKey(a), kb = orderKey(b);
    const auto n = std::min(ka.size(), kb.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (ka[i] == kb[i]) continue;  // the common case in sorted names, and cheaper than folding
        const auto fa = fold(ka[i]), fb = fold(kb[i]);
        if (fa != fb) return fa < fb;
    }
    if (ka.size() != kb.size()) return ka.size() < kb.size();
    return a < b;
}

}  // namespace morvex
