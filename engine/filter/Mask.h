#pragma once
// The wildcard masks of the exception list: a mask compiles into a sequence of elements that
// always describes a whole name, and a compiled mask tests names without allocating.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MorvexError.h"

namespace morvex {

// A malformed mask; `position` is the 1-based byte position in the mask where the fault was
// found (the mask's length plus 1 when it was found at the end).
class MaskError : public MorvexError {
public:
    MaskError(std::string_view mask, std::size_t position);
    const std::string& mask() const { return mask_; }
    std::size_t position() const { return position_; }

private:
    std::string mask_;
    std::size_t position_;
};

// A character of a name is one UTF-8 sequence; a byte that starts no valid sequence is a
// character of its own.
enum class MaskElementKind {
    Literal,           // one byte, upper-cased; the value 0 stands for the end of the name
    AnyChar,           // any one character
    CharSet,           // one character that is (or, negated, is not) a member
    MultiByteLiteral,  // one multi-byte character, compared exactly
};

// Inclusive range of code points of multi-byte characters.
struct CodePointRange {
    char32_t first;
    char32_t last;
};

struct MaskElement {
    MaskElementKind kind = MaskElementKind::Literal;
    // Set when the element follows a star run: the name is searched for it.
    bool afterStar = false;
    // Literal: bytes[0]; MultiByteLiteral: the sequence as written, `length` bytes long.
    std::array<unsigned char, 4> bytes{};
    std::uint8_t length = 1;
    // CharSet: one-byte characters (ASCII upper-cased, and bytes that are no valid UTF-8)
    // by byte value, multi-byte characters by code point.
    std::bitset<256> members;
    std::vector<CodePointRange> wideMembers;
    bool negated = false;
};

class CompiledMask {
public:
    // More after-star elements would make a mask invalid.
    static constexpr std::size_t kMaxAfterStar = 30;

    // Raises MaskError for a malformed mask.
    explicit CompiledMask(std::string_view mask);

    // True when the whole name matches.
    bool matches(std::string_view name) const;

    const std::vector<MaskElement>& elements() const { return elements_; }

private:
    struct ResumePoint {
        std::size_t position;
        std::size_t element;
    };
    bool attempt(std::string_view name, ResumePoint from, std::optional<ResumePoint>& resume) const;
    bool fixedEndsFit(std::string_view name) const;

    std::vector<MaskElement> elements_;
    // The upper-cased ASCII bytes every match must start and end with: the literals before
    // the first star run, and those between the last star run and the end element.
    std::string head_;
    std::string tail_;
};

// Compiles `mask` and tests `name` against it; raises MaskError for a malformed mask.
bool maskMatches(std::string_view name, std::string_view mask);

}  // namespace morvex
