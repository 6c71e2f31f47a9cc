#pragma once
// The rules of the profile (INI) format applied to the text of a whole file, with no file
// access, so that the file layer only reads, calls these and writes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvex::settings {

// A value longer than this many characters is cut on reading.
inline constexpr std::size_t kMaxValueLength = 2047;

struct FoundValue {
    std::string text;   // as a read gives it, cut to kMaxValueLength characters
    std::string whole;  // the same, not cut
    bool cut() const { return text.size() != whole.size(); }
};

// The value of `key` in `section` with blanks and one pair of matching quotes taken off and
// cut to kMaxValueLength characters; none when the section or the key is missing. Names
// match ignoring ASCII letter case. Of repeated sections and keys the first key in file
// order counts.
std::optional<std::string> findValue(std::string_view file, std::string_view section,
                                     std::string_view key);
// findValue, telling also whether the value was cut.
std::optional<FoundValue> lookUpValue(std::string_view file, std::string_view section,
                                      std::string_view key);

// True when `value`, once written, reads back as exactly `value`: not too long, no line
// break, no blanks or matching quotes around it that reading would take off.
bool readsBackWhole(std::string_view value);

// `file` with `key` in `section` set to `value`: the key's line replaced in place, or a new
// line after the last non-blank line of the section's first occurrence, or a new section
// at the end of the file. Lines written end CR LF; every other line stays as it was.
std::string withValue(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value);

// A stored number: decimal with an optional sign, or hexadecimal after "$", "x", "X", "0x"
// or "0X" taken as a 32-bit two's-complement value, after leading spaces. None for
// anything else or a value out of the 32-bit range.
std::optional<std::int32_t> parseNumber(std::string_view text);

}  // namespace morvex::settings
