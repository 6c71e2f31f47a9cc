/*
 * Checks wildcard matching of names against masks from three sides. A table gives each mask and
 * name an expected match, mismatch or error position, and a parameterised test runs maskMatches on
 * it. Another test looks at the elements a CompiledMask is made of. The last one compares
 * maskMatches with a simple recursive matcher on random masks and names, which covers combinations
 * the table does not list.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "engine/filter/Mask.h"
#include "words/PassWords.h"

namespace morvex {
namespace {

struct Outcome {
    enum class Kind { Match, NoMatch, Invalid };
    Kind kind;
    // Has a meaning only for Invalid. It counts bytes from 1 and may lie one past the end: "[abc"
    // gives 5, and "[ä" gives 4 because "ä" takes two bytes.
    std::size_t position = 0;
};
const Outcome yes{Outcome::Kind::Match};
const Outcome no{Outcome::Kind::NoMatch};
Outcome invalidAt(std::size_t position) {
    return {Outcome::Kind::Invalid, position};
}

struct MaskCase {
    std::string mask;
    std::string name;
    Outcome outcome;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// MaskCase; without it a failing case would be printed as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << "mask '" << c.mask << "' name '" << c.name << "'";
}

std::string repeat(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// A descending range keeps only its first character, so "[c-a]" takes "c" and "C" but not "a". The
// star limit is reported at the last byte of the element behind the 31st star run, or one past the
// end if none follows. After 30 times "*a" (60 bytes) that star is byte 61, so a following "a"
// gives 62, "ä" 63, "[ab]" 65 and nothing 62.
const MaskCase kCases[] = {
    // "*.*" needs a dot; the listing's own dot entries have one.
    {"*.*", "a.b", yes},
    {"*.*", ".x", yes},
    {"*.*", "[.]", yes},
    {"*.*", "[..]", yes},
    {"*.*", "README", no},
    {"*.*", "[Temp]", no},
    {"*", "x", yes},
    {"*", "[x]", yes},
    // A mask describes the whole name; ASCII letters ignore case.
    {"*.tmp", "A.TMP", yes},
    {"*.tmp", "x.tmp.bak", no},
    {"*.tmp", "[x.tmp]", no},
    {"A*", "apfel.txt", yes},
    {"ä*", "äpfel.txt", yes},
    {"ä*", "Äpfel.txt", no},
    {"ä*", "Äpfel", no},
    {" *.tmp", " a.tmp", yes},
    {" *.tmp", "a.tmp", no},
    {"", "a", no},
    {"a*a", "a", no},
    {"a*a", "aA", yes},
    {"ab?", "ab", no},
    // A '?' behind a star is dropped; elsewhere it takes exactly one character.
    {"*?.txt", ".txt", yes},
    {"?*.txt", ".txt", no},
    {"?*.txt", "a.txt", yes},
    {"a?", "a", no},
    {"12?3.txt", "1203.txt", yes},
    {"12?3.txt", "12a3.TXT", yes},
    {"*.~*", "x.~pas", yes},
    // ']', '-' and '!' outside a set are plain characters.
    {"*]", "[Temp]", yes},
    {"a-!", "A-!", yes},
    // Sets.
    {"a[!b]", "a", no},
    {"a[!b]", "ac", yes},
    {"[[]*", "[Temp]", yes},
    {"[[]*", "Temp", no},
    {"[[]temp]", "[Temp]", yes},
    {"[*?]", "?", yes},
    {"[*?]", "a", no},
    {"[a-c]x", "Bx", yes},
    {"[!a-c]*", "dog", yes},
    {"[!a-c]*", "Cat", no},
    {"[c-a]", "c", yes},
    {"[c-a]", "C", yes},
    {"[c-a]", "b", no},
    {"[c-a]", "a", no},
    {"[a-b-c]", "c", yes},
    {"[A-]]", "Z", yes},
    {"[A-]]", "]", yes},
    {"[A-]]", "^", no},
    // Malformed sets, at the position where the fault shows.
    {"[abc", "a", invalidAt(5)},
    {"[]", "a", invalidAt(2)},
    {"[!]", "a", invalidAt(3)},
    {"[-a]", "a", invalidAt(2)},
    {"[!-a]", "a", invalidAt(3)},
    {"[ab-]", "a", invalidAt(6)},
    {"[a-", "a", invalidAt(4)},
    {"[!", "a", invalidAt(3)},
    {"[ä", "ä", invalidAt(4)},
    // At most 30 star runs; a set error wins over the limit wherever it stands.
    {repeat("*a", 30), repeat("a", 30), yes},
    {repeat("*a", 30), repeat("a", 29), no},
    {repeat("**?a", 30), repeat("a", 30), yes},
    {repeat("*a", 31), "a", invalidAt(62)},
    {repeat("*a", 30) + "*", "a", invalidAt(62)},
    {repeat("*a", 30) + "*[ab]", "a", invalidAt(65)},
    {repeat("*a", 30) + "*ä", "a", invalidAt(63)},
    {repeat("*a", 31) + "[", "a", invalidAt(64)},
    {repeat("*a", 31) + "[]", "a", invalidAt(64)},
    // Many stars against a long name that almost matches must still come to an answer.
    {repeat("*a", 28) + "*b*", repeat("a", 200), no},
    {repeat("*a", 28) + "*b*", repeat("a", 200) + "b", yes},
    // A UTF-8 sequence is one character for '?' and for sets; a multi-byte literal compares
    // exactly.
    {"?.txt", "ä.txt", yes},
    {"?", "€", yes},
    {"?", "😀", yes},
    {"??", "ä", no},
    {"[äö]x", "öx", yes},
    {"[äö]x", "ax", no},
    {"[!a]", "€", yes},
    {"*[!ä]", "ä", no},
    {"*[!ä]", "äb", yes},
    {"*ä", "xää", yes},
    {"*€", "x€", yes},
    {"[a-ö]", "ä", yes},
    {"[ä-ö]", "õ", yes},
    {"[ä-ö]", "ü", no},
    {"[!ä-ö]", "A", yes},
    // A byte that starts no valid sequence is a character of its own.
    {"?", "\xff", yes},
    {"?", "\xc3", yes},
    {"??", "\xc3(", yes},
    {"\xc3*", "ä", no},
    {"\xc3*", "\xc3x", yes},
    {"[\xe4]", "\xe4", yes},
    {"[\xe4]", "ä", no},
};

class MaskMatchesTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskMatchesTest, GivesTheOutcome) {
    const MaskCase& c = GetParam();
    try {
        const bool matched = maskMatches(c.name, c.mask);
        // Reached only if nothing was thrown, so a case that expects an error fails here; the
        // handler below makes the opposite check.
        ASSERT_NE(c.outcome.kind, Outcome::Kind::Invalid) << "no MaskError";
        EXPECT_EQ(matched, c.outcome.kind == Outcome::Kind::Match);
    } catch (const MaskError& e) {
        ASSERT_EQ(c.outcome.kind, Outcome::Kind::Invalid) << e.what();
        EXPECT_EQ(e.position(), c.outcome.position);
        // The message quotes the mask as it was written, not in its folded form.
        EXPECT_EQ(errorMessage(e), "'" + c.mask + "' ist eine ungültige Maske für (" +
                                   std::to_string(c.outcome.position) + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskMatchesTest, testing::ValuesIn(kCases));

TEST(MaskError, IsAMorvexErrorWithoutFinalPeriod) {
    try {
        maskMatches("a", "[abc");
        FAIL();
    } catch (const MorvexError& e) {
        // The fault shows at byte 5, just behind the four bytes of the mask. The text ends in ")",
        // which sorts before ".", so errorBoxText adds nothing.
        EXPECT_EQ(errorBoxText(errorMessage(e)), "'[abc' ist eine ungültige Maske für (5)");
    }
}

// Nine characters become three elements. The star leaves only the afterStar flag on the element
// behind it, the "?" after it is dropped, and "x" is stored in upper case.
TEST(CompiledMask, ElementsCarryTheStarFlagAndEndWithTheEndElement) {
    const CompiledMask mask("*?x[!a-c]");
    const auto& e = mask.elements();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, MaskElementKind::Literal);
    EXPECT_EQ(e[0].bytes[0], 'X');
    EXPECT_TRUE(e[0].afterStar);
    EXPECT_EQ(e[1].kind, MaskElementKind::CharSet);
    EXPECT_TRUE(e[1].negated);
    EXPECT_FALSE(e[1].afterStar);
    // Just a, b and c: negation is kept in the flag and does not invert the members, and the other
    // letter case is not added.
    EXPECT_EQ(e[1].members.count(), 3u);
    // The end element is a literal with a zero byte.
    EXPECT_EQ(e[2].kind, MaskElementKind::Literal);
    EXPECT_EQ(e[2].bytes[0], 0);
}

// Splits valid UTF-8 into characters.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> chars;
    for (char c : text) {
        // Bytes of the form 10xxxxxx continue a character, so "ä" (C3 A4) becomes one entry. If
        // the text began with such a byte, back() would be called on an empty vector.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
            chars.back() += c;
        } else {
            chars.emplace_back(1, c);
        }
    }
    return chars;
}

bool sameCharacter(const std::string& maskChar, const std::string& nameChar) {
    auto upper = [](const std::string& s) {
        // Only a single byte from a to z is folded, "a" (97) to "A" (65); "ä" and "Ä" stay
        // different, as in the table.
        return s.size() == 1 && s[0] >= 'a' && s[0] <= 'z' ? std::string(1, s[0] - 32) : s;
    };
    return upper(maskChar) == upper(nameChar);
}

// Plain recursive wildcard matching over characters: every way a star can be spent is tried.
bool referenceMatch(const std::string* mask, const std::string* maskEnd, const std::string* name,
                    const std::string* nameEnd) {
    if (mask == maskEnd) return name == nameEnd;
    if (*mask == "*") {
        // The star either ends here and the mask goes on, or it takes one more character and
        // stays. Each call moves one of the pointers forward, so the recursion ends, but its cost
        // grows steeply with the number of stars.
        return referenceMatch(mask + 1, maskEnd, name, nameEnd) ||
               (name != nameEnd && referenceMatch(mask, maskEnd, name + 1, nameEnd));
    }
    // What is left in the mask starts with an element that needs a character.
    if (name == nameEnd) return false;
    return (*mask == "?" || sameCharacter(*mask, *name)) &&
           referenceMatch(mask + 1, maskEnd, name + 1, nameEnd);
}

bool referenceMatch(std::string_view mask, std::string_view name) {
    // A '?' behind a star run is dropped.
    std::vector<std::string> m;
    bool afterStar = false;
    for (auto& c : characters(mask)) {
        if (c == "?" && afterStar) continue;
        afterStar = c == "*";
        m.push_back(c);
    }
    const auto n = characters(name);
    return referenceMatch(m.data(), m.data() + m.size(), n.data(), n.data() + n.size());
}

TEST(CompiledMask, AgreesWithExhaustiveMatchingOnRandomCases) {
    // There is no "[" in this alphabet and a mask has at most 7 characters, so neither a set error
    // nor the star limit can throw. "*" is listed twice to make it twice as likely.
    const std::vector<std::string> maskChars{"a", "B", "ä", "*", "*", "?"};
    const std::vector<std::string> nameChars{"a", "A", "b", "ä"};
    // A fixed seed repeats the same cases on each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 random(20240611);
    auto build = [&](const std::vector<std::string>& alphabet, int maxLength) {
        std::string text;
        // Length 0 is included, so empty masks and empty names are compared as well.
        const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
        for (int i = 0; i < length; ++i) {
            text += alphabet[std::uniform_int_distribution<std::size_t>(
                0, alphabet.size() - 1)(random)];
        }
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        // The short lengths keep the recursive matcher fast enough for 20000 rounds.
        const std::string mask = build(maskChars, 7), name = build(nameChars, 9);
        ASSERT_EQ(maskMatches(name, mask), referenceMatch(mask, name))
            << "mask '" << mask << "' name '" << name << "'";
    }
}

}  // namespace
}  // namespace morvex
