/*
 * Checks the ini text functions on plain strings, with no file on disk: parseNumber turns a value
 * into a 32-bit number, findValue looks a key up, and withValue returns the file's text with one
 * key set. Most tests run a table of inputs against exact results, and the last one feeds
 * withValue's output back into findValue. Line breaks are spelled out in the inputs, because
 * reading accepts both LF and CRLF while a written line ends in CRLF.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/ProfileText.h"

namespace morvex::settings {
namespace {

// Decimal text may have leading spaces and one sign; hex needs a prefix and takes neither sign nor
// a second prefix. Hex digits fill the 32 bits directly, so $FFFFFFFF is -1 although decimal
// 2147483648 is already out of range. Size counts, not the number of digits: $000000010 has nine
// and gives 16, while $100000000 needs a 33rd bit and fails. One stray character after the digits
// rejects the whole text.
TEST(ParseNumber, AcceptsDecimalAndHexFormsOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The smallest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // a 32-bit int, and a minus sign is applied only after the literal is read.
    const Case cases[] = {
        {"0x20", 32},
        {"0X20", 32},
        {"$20", 32},
        {"x20", 32},
        {"X1f", 31},
        {" 12", 12},
        {"   -7", -7},
        {"-7", -7},
        {"+5", 5},
        {"007", 7},  // not octal
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$FFFFFFFF", -1},  // two's complement
        {"0xffffffff", -1},
        {"$80000000", -2147483647 - 1},
        {"$000000010", 16},
        {"$100000000", std::nullopt},
        {"12px", std::nullopt},
        {"1e3", std::nullopt},
        {"12 ", std::nullopt},
        {"\t12", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"$-1", std::nullopt},
        {"-$20", std::nullopt},
        {"+0x20", std::nullopt},
        {"0x0x20", std::nullopt},
        {"$20G", std::nullopt},
        {"FFFFFFFF", std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes make blanks and the empty text visible in a failure message.
        EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

// A line splits at its first '=', blanks around the value go first, and then one matching pair of
// quotes. The first matching key wins, but a section that lacks it does not end the search: a
// later section of the same name is read too.
TEST(FindValue, FollowsTheReadingRules) {
    struct Case {
        const char* file;
        const char* section;
        const char* key;
        // nullopt means the key was not found; a key with nothing after its '=' gives an empty
        // string instead.
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"[Pos]\r\nTop=108\r\n", "Pos", "Top", "108"},
        {"[pos]\r\nTOP=1\r\n", "Pos", "Top", "1"},  // names ignore case
        {"[Pos]\r\nTop= \t12 \t\r\n", "Pos", "Top", "12"},
        {"[Pos]\r\n  Top = 12\r\n", "Pos", "Top", "12"},
        {"[ Pos ]\r\nTop=12\r\n", "Pos", "Top", "12"},
        {"[A]\r\nk=\"Fotos\"\r\n", "A", "k", "Fotos"},
        {"[A]\r\nk='Fotos'\r\n", "A", "k", "Fotos"},
        {"[A]\r\nk= \" a \" \r\n", "A", "k", " a "},  // only the blanks outside the quotes go
        {"[A]\r\nk=\"Fotos'\r\n", "A", "k", "\"Fotos'"},
        {"[A]\r\nk=\"\"x\"\"\r\n", "A", "k", "\"x\""},  // one pair only
        {"[A]\r\nk=\"\r\n", "A", "k", "\""},
        {"[A]\r\nk=\"\"\r\n", "A", "k", ""},
        {"[A]\r\nk=\r\n", "A", "k", ""},
        {"[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        {"[A]\r\nk=v\r\n", "B", "k", std::nullopt},
        {"[A]\r\nk=v\r\n", "A", "x", std::nullopt},
        {"[A]\r\nx=1\r\n[B]\r\nk=v\r\n", "A", "k", std::nullopt},
        {"k=v\r\n", "A", "k", std::nullopt},  // before any section
        {"", "A", "k", std::nullopt},
        // Files written by other programs: LF only, no final break, comments, blank lines,
        // repeated sections and keys, a byte order mark.
        {"[A]\nk=v", "A", "k", "v"},
        {"[A]\r\nk=v", "A", "k", "v"},
        {"; settings\r\n\r\n[A]\r\n;k=old\r\n\r\nk=v\r\n", "A", "k", "v"},
        {"[A]\nx=1\n[B]\nk=2\n[A]\nk=3\n", "A", "k", "3"},
        {"[A]\nk=1\n[A]\nk=2\nk=3\n", "A", "k", "1"},
        {"\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "v"},
        {"[A]\nk=caf\xC3\xA9\n", "A", "k", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findValue(c.file, c.section, c.key), c.value)
            << c.file << " [" << c.section << "] " << c.key;
    }
}

TEST(FindValue, CutsLongValuesWithoutSplittingACharacter) {
    const std::string longest(kMaxValueLength, 'x');
    EXPECT_EQ(findValue("[A]\nk=" + longest + "\n", "A", "k"), longest);
    EXPECT_EQ(findValue("[A]\nk=" + longest + "yz\n", "A", "k"), longest);
    // The quotes have to go before the cut: cutting first would spend one character of the limit
    // on the opening quote and leave it in the result.
    EXPECT_EQ(findValue("[A]\nk=\"" + longest + "y\"\n", "A", "k"), longest);

    // 2047 characters of two bytes each: all of them stay, the next one goes whole.
    std::string umlauts;
    // Each round adds one character of two bytes, so a limit counted in bytes would keep only
    // about half of this text.
    for (std::size_t i = 0; i < kMaxValueLength; ++i) umlauts += "\xC3\xA4";
    EXPECT_EQ(findValue("[A]\nk=" + umlauts + "\xC3\xB6\n", "A", "k"), umlauts);
}

// The written line is the key as passed, '=', the value and CRLF, so [a] keeps its spelling while
// " K = 1 " becomes "k=2". Where the line before it has no break, one is added first, or the two
// would run together.
TEST(WithValue, ChangesOnlyTheLineItWrites) {
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        {"", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"", "A", "k", "", "[A]\r\nk=\r\n"},
        {"", "A", "k", " \"v\" ", "[A]\r\nk= \"v\" \r\n"},  // exactly as passed
        // In place, written as given, other lines untouched with their own breaks.
        {"[A]\nx=1\nk=old\ny=2\n", "A", "k", "new", "[A]\nx=1\nk=new\r\ny=2\n"},
        {"[a]\r\n K = 1 \r\n", "A", "k", "2", "[a]\r\nk=2\r\n"},
        {"[A]\nk=old", "A", "k", "new", "[A]\nk=new\r\n"},
        // A new key goes after the section's last non-blank line.
        {"[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k", "v",
         "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
        {"[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
        {"[A]\n;k=old\n", "A", "k", "v", "[A]\n;k=old\nk=v\r\n"},
        {"[A]\nx=1", "A", "k", "v", "[A]\nx=1\r\nk=v\r\n"},
        // Repeated sections: the key a read finds is the one replaced; a new key joins the
        // first occurrence.
        {"[A]\nx=1\n[B]\n[A]\nk=1\n", "A", "k", "2", "[A]\nx=1\n[B]\n[A]\nk=2\r\n"},
        {"[A]\nx=1\n[B]\n[A]\ny=1\n", "A", "k", "v", "[A]\nx=1\nk=v\r\n[B]\n[A]\ny=1\n"},
        // A new section goes at the end, on a line of its own.
        {"[B]\r\ny=1\r\n", "A", "k", "v", "[B]\r\ny=1\r\n[A]\r\nk=v\r\n"},
        {"[B]\ny=1", "A", "k", "v", "[B]\ny=1\r\n[A]\r\nk=v\r\n"},
        {"[B]\r\ny=1\r\n\r\n", "A", "k", "v", "[B]\r\ny=1\r\n\r\n[A]\r\nk=v\r\n"},
        {"k=v\r\n", "A", "k", "w", "k=v\r\n[A]\r\nk=w\r\n"},
        {"\xEF\xBB\xBF", "A", "k", "v", "\xEF\xBB\xBF[A]\r\nk=v\r\n"},
        {"\xEF\xBB\xBF[A]\r\n", "A", "k", "v", "\xEF\xBB\xBF[A]\r\nk=v\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withValue(c.before, c.section, c.key, c.value), c.after)
            << c.before << " [" << c.section << "] " << c.key << "=" << c.value;
    }
}

TEST(WithValue, WhatIsWrittenReadsBack) {
    // Values that resemble ini syntax must survive the round trip. Outer blanks or a pair of
    // quotes would not: written as passed, they are stripped on reading. The path is split into
    // two literals because the c of "cher" is a hex digit and would be taken into the escape
    // before it.
    const char* values[] = {"C:\\Bilder",
                            "/home/anna/B\xC3\xBC"
                            "cher",
                            "a=b",
                            "[x]",
                            ";x",
                            ""};
    // Section A holds the same key ahead of B, so a write that ignored the section would change
    // "old".
    std::string file = "[A]\nk=old\n[B]\n";
    for (const char* value : values) {
        // Each round builds on the last: the first adds the key to the empty section B, the later
        // ones replace it. The closing empty value must still read as present.
        file = withValue(file, "B", "k", value);
        EXPECT_EQ(findValue(file, "B", "k"), value);
        EXPECT_EQ(findValue(file, "A", "k"), "old");
    }
}

}  // namespace
}  // namespace morvex::settings
