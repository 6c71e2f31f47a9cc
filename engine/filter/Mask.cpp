#include "engine/filter/Mask.h"

#include <algorithm>
#include <limits>

namespace morvex {

namespace {

// One character of a name or a mask: a UTF-8 sequence, or a single byte that starts none.
struct Char {
    std::size_t length;  // in bytes
    char32_t value;      // the byte of a one-byte character, the code point of a longer one
    bool wide() const { return length > 1; }
};

unsigned char byteAt(std::string_view text, std::size_t p) {
    return static_cast<unsigned char>(text[p]);
}

// Only well-formed sequences count (no overlong forms, no surrogates), so that a code point
// has exactly one spelling and "compares exactly" means the same for bytes and code points.
Char charAt(std::string_view text, std::size_t p) {
    const unsigned char lead = byteAt(text, p);
    if (lead < 0x80) return {1, lead};
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {1, lead};
    }
    if (p + length > text.size()) return {1, lead};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(text, p + i);
        if (next < low || next > high) return {1, lead};
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (next & 0x3F);
    }
    return {length, value};
}

std::size_t charLength(std::string_view text, std::size_t p) {
    return byteAt(text, p) < 0x80 ? 1 : charAt(text, p).length;
}

unsigned char upperByte(unsigned char byte) {
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

Char upper(Char c) {
    if (!c.wide()) c.value = upperByte(static_cast<unsigned char>(c.value));
    return c;
}

// Reads a mask into its elements. A set error raises at once; the star limit is reported
// only after the whole mask has been read, so that a set error anywhere wins over it.
class MaskCompiler {
public:
    explicit MaskCompiler(std::string_view mask) : mask_(mask) {}
    std::vector<MaskElement> run();

private:
    void readSet(MaskElement& set);
    void emit(MaskElement element, std::size_t completedAt);

    std::string_view mask_;
    std::size_t pos_ = 0;
    bool starPending_ = false;
    std::size_t afterStarCount_ = 0;
    std::size_t starLimitAt_ = 0;
    std::vector<MaskElement> elements_;
};

std::vector<MaskElement> MaskCompiler::run() {
    elements_.reserve(mask_.size() + 1);
    while (pos_ < mask_.size()) {
        const char c = mask_[pos_];
        MaskElement element;
        if (c == '*') {
            starPending_ = true;
            ++pos_;
            continue;
        }
        if (c == '?') {
            // A '?' behind a star run is swallowed by it: '*?' compiles like '*'.
            ++pos_;
            if (starPending_) continue;
            element.kind = MaskElementKind::AnyChar;
        } else if (c == '[') {
            ++pos_;
            element.kind = MaskElementKind::CharSet;
            readSet(element);
        } else {
            const Char ch = charAt(mask_, pos_);
            if (ch.wide()) {
                element.kind = MaskElementKind::MultiByteLiteral;
                element.length = static_cast<std::uint8_t>(ch.length);
                for (std::size_t i = 0; i < element.length; ++i) {
                    element.bytes[i] = byteAt(mask_, pos_ + i);
                }
            } else {
                element.bytes[0] = upperByte(static_cast<unsigned char>(c));
            }
            pos_ += ch.length;
        }
        emit(std::move(element), pos_);
    }
    emit(MaskElement{}, mask_.size() + 1);
    if (starLimitAt_ != 0) throw MaskError(mask_, starLimitAt_);
    return std::move(elements_);
}

// Adds every character from `from` to `to`. Between two one-byte characters the range runs
// over byte values; otherwise over code points. A byte that is no valid UTF-8 has no place
// among code points, so a range between it and a multi-byte character adds nothing.
void addRange(MaskElement& set, Char from, Char to) {
    if (!from.wide() && !to.wide()) {
        for (char32_t v = from.value; v <= to.value; ++v) set.members.set(v);
        return;
    }
    if ((!from.wide() && from.value >= 0x80) || (!to.wide() && to.value >= 0x80)) return;
    for (char32_t v = from.value; v <= std::min<char32_t>(to.value, 0x7F); ++v) set.members.set(v);
    const char32_t first = std::max<char32_t>(from.value, 0x80);
    if (first <= to.value) set.wideMembers.push_back({first, to.value});
}

void MaskCompiler::readSet(MaskElement& set) {
    const std::size_t end = mask_.size();
    if (pos_ < end && mask_[pos_] == '!') {
        set.negated = true;
        ++pos_;
    }
    std::optional<Char> last;
    while (pos_ < end && mask_[pos_] != ']') {
        if (mask_[pos_] == '-') {
            if (!last) throw MaskError(mask_, pos_ + 1);
            // The range end is taken whatever it is, even a ']'.
            if (++pos_ == end) break;
            const Char rangeEnd = upper(charAt(mask_, pos_));
            pos_ += rangeEnd.length;
            addRange(set, *last, rangeEnd);
            continue;
        }
        const Char member = upper(charAt(mask_, pos_));
        pos_ += member.length;
        addRange(set, member, member);
        last = member;
    }
    if (pos_ == end) throw MaskError(mask_, end + 1);
    if (!last) throw MaskError(mask_, pos_ + 1);
    ++pos_;
}

void MaskCompiler::emit(MaskElement element, std::size_t completedAt) {
    element.afterStar = starPending_;
    starPending_ = false;
    if (element.afterStar && ++afterStarCount_ == CompiledMask::kMaxAfterStar + 1) {
        starLimitAt_ = completedAt;
    }
    elements_.push_back(std::move(element));
}

constexpr std::size_t kNoFit = std::numeric_limits<std::size_t>::max();

bool isMember(const MaskElement& set, Char c) {
    if (!c.wide()) return set.members.test(upperByte(static_cast<unsigned char>(c.value)));
    return std::any_of(
        set.wideMembers.begin(), set.wideMembers.end(),
        [&](const CodePointRange& r) { return c.value >= r.first && c.value <= r.last; });
}

// The bytes `element` takes from the name at p, or kNoFit. Only the end element fits at the
// end of the name, and it takes nothing.
std::size_t fit(const MaskElement& element, std::string_view name, std::size_t p) {
    if (p == name.size()) {
        return element.kind == MaskElementKind::Literal && element.bytes[0] == 0 ? 0 : kNoFit;
    }
    switch (element.kind) {
        case MaskElementKind::Literal: {
            const unsigned char b = byteAt(name, p);
            if (upperByte(b) != element.bytes[0]) return kNoFit;
            // A lone non-ASCII byte in the mask is not the first byte of a whole character.
            return b < 0x80 || charAt(name, p).length == 1 ? 1 : kNoFit;
        }
        case MaskElementKind::AnyChar:
            return charLength(name, p);
        case MaskElementKind::CharSet: {
            const Char c = charAt(name, p);
            return isMember(element, c) != element.negated ? c.length : kNoFit;
        }
        case MaskElementKind::MultiByteLiteral: {
            const std::string_view sequence(reinterpret_cast<const char*>(element.bytes.data()),
                                            element.length);
            return name.substr(p, element.length) == sequence ? element.length : kNoFit;
        }
    }
    return kNoFit;
}

bool isAsciiLiteral(const MaskElement& element) {
    return element.kind == MaskElementKind::Literal && element.bytes[0] != 0 &&
           element.bytes[0] < 0x80;
}

// `upper` holds upper-cased ASCII bytes.
bool sameIgnoringCase(std::string_view text, std::string_view upper) {
    return std::equal(upper.begin(), upper.end(), text.begin(),
                      [](char u, char t) { return u == static_cast<char>(upperByte(t)); });
}

std::string maskErrorMessage(std::string_view mask, std::size_t position) {
    std::string message("invalid mask '");
    message.append(mask).append("' at (");
    return message.append(std::to_string(position)).append(")");
}

}  // namespace

MaskError::MaskError(std::string_view mask, std::size_t position)
    : MorvexError(maskErrorMessage(mask, position)), mask_(mask), position_(position) {}

CompiledMask::CompiledMask(std::string_view mask) : elements_(MaskCompiler(mask).run()) {
    // Most masks begin or end with plain ASCII text ("*.tmp", "~*"); checking it first turns
    // most names away without a search. ASCII bytes never occur inside a UTF-8 sequence, so
    // these bytes are whole characters wherever they stand.
    const auto end = elements_.end() - 1;
    for (auto e = elements_.begin(); e != end && !e->afterStar && isAsciiLiteral(*e); ++e) {
        head_.push_back(static_cast<char>(e->bytes[0]));
    }
    if (end->afterStar) return;
    auto first = end;
    while (first != elements_.begin() && isAsciiLiteral(*(first - 1))) {
        if ((--first)->afterStar) break;
    }
    for (auto e = first; e != end; ++e) tail_.push_back(static_cast<char>(e->bytes[0]));
}

bool CompiledMask::fixedEndsFit(std::string_view name) const {
    return name.size() >= std::max(head_.size(), tail_.size()) && sameIgnoringCase(name, head_) &&
           sameIgnoringCase(name.substr(name.size() - tail_.size()), tail_);
}

// A failed attempt resumes only at the newest after-star element that fitted. Going back to
// an earlier one could only move the elements between the two stars further right, and the
// later star absorbs any such shift, so no match is lost. A full stack of resume points
// gives the same answers in time that grows exponentially with the number of stars.
bool CompiledMask::attempt(std::string_view name, ResumePoint from,
                           std::optional<ResumePoint>& resume) const {
    std::size_t p = from.position;
    for (std::size_t k = from.element; k < elements_.size(); ++k) {
        const MaskElement& element = elements_[k];
        std::size_t taken = fit(element, name, p);
        if (element.afterStar) {
            while (taken == kNoFit && p < name.size()) {
                p += charLength(name, p);
                taken = fit(element, name, p);
            }
            resume.reset();
            if (p < name.size()) resume = ResumePoint{p + charLength(name, p), k};
        }
        if (taken == kNoFit) return false;
        p += taken;
    }
    return true;
}

bool CompiledMask::matches(std::string_view name) const {
    if (!fixedEndsFit(name)) return false;
    std::optional<ResumePoint> resume;
    for (ResumePoint from{0, 0}; !attempt(name, from, resume); from = *resume) {
        if (!resume) return false;
    }
    return true;
}

bool maskMatches(std::string_view name, std::string_view mask) {
    return CompiledMask(mask).matches(name);
}

}  // namespace morvex
