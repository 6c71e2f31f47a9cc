#pragma once
// A byte written as the four characters \xhh: how morvex-cli's line output, systemd's unit
// names and the quoted words of a unit's lines all spell a byte they can't show as it is.

#include <string>

namespace morvex {

inline void appendHexEscape(std::string& text, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
}

}  // namespace morvex
