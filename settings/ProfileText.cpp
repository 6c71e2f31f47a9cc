#include "settings/ProfileText.h"

#include <charconv>
#include <utility>
#include <vector>

namespace morvex::settings {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
// Editors on Windows put this in front of a UTF-8 file; it is kept but never read as text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Line {
    std::string_view text;  // without its line break
    std::size_t start;      // where the text starts in the file
    std::size_t next;       // where the following line starts
    bool hasBreak;
};

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Lines end at LF; a CR before it belongs to the break, so files with either ending read
// alike.
std::vector<Line> splitLines(std::string_view file) {
    std::vector<Line> lines;
    std::size_t start = file.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (start < file.size()) {
        const auto lf = file.find('\n', start);
        const bool hasBreak = lf != std::string_view::npos;
        auto text = file.substr(start, (hasBreak ? lf : file.size()) - start);
        if (text.ends_with('\r')) text.remove_suffix(1);
        const std::size_t next = hasBreak ? lf + 1 : file.size();
        lines.push_back({text, start, next, hasBreak});
        start = next;
    }
    return lines;
}

std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimBlanks(line);
    const auto close = line.find(']');
    if (!line.starts_with('[') || close == std::string_view::npos) return std::nullopt;
    return trimBlanks(line.substr(1, close - 1));
}

// A key line is any other line with "=": comment lines such as ";x=1" yield keys that no
// caller asks for.
std::optional<std::string_view> keyName(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || sectionName(line)) return std::nullopt;
    return trimBlanks(line.substr(0, equals));
}

struct Place {
    std::optional<std::size_t> keyLine;
    std::optional<std::size_t> sectionTail;  // last non-blank line of the first occurrence
};

// Reading and writing both go by this, so a write always changes the line a read sees.
Place locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Place place;
    bool inSection = false;
    bool inFirstOccurrence = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto text = lines[i].text;
        if (const auto name = sectionName(text)) {
            inSection = equalsIgnoringCase(*name, section);
            inFirstOccurrence = inSection && !place.sectionTail;
            if (inFirstOccurrence) place.sectionTail = i;
            continue;
        }
        if (!inSection) continue;
        if (inFirstOccurrence && !trimBlanks(text).empty()) place.sectionTail = i;
        if (const auto name = keyName(text); name && equalsIgnoringCase(*name, key)) {
            place.keyLine = i;
            break;
        }
    }
    return place;
}

// Counts characters, not bytes, so that a cut never splits a UTF-8 sequence.
std::string_view cutToMaxLength(std::string_view value) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
        if (characters++ == kMaxValueLength) return value.substr(0, i);
    }
    return value;
}

std::string_view withoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

template <class Number>
std::optional<Number> parseWhole(std::string_view text, int base) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> findValue(std::string_view file, std::string_view section,
                                     std::string_view key) {
    auto found = lookUpValue(file, section, key);
    if (!found) return std::nullopt;
    return std::move(found->text);
}

std::optional<FoundValue> lookUpValue(std::string_view file, std::string_view section,
                                      std::string_view key) {
    const auto lines = splitLines(file);
    const auto place = locate(lines, section, key);
    if (!place.keyLine) return std::nullopt;
    const auto text = lines[*place.keyLine].text;
    const auto whole = withoutQuotes(trimBlanks(text.substr(text.find('=') + 1)));
    return FoundValue{std::string(cutToMaxLength(whole)), std::string(whole)};
}

bool readsBackWhole(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos &&
           cutToMaxLength(withoutQuotes(trimBlanks(value))) == value;
}

std::string withValue(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value) {
    const auto lines = splitLines(file);
    const auto place = locate(lines, section, key);
    std::string entry;
    entry.append(key).append("=").append(value).append(kLineBreak);
    std::string result;
    if (place.keyLine) {
        const Line& line = lines[*place.keyLine];
        result.append(file.substr(0, line.start)).append(entry).append(file.substr(line.next));
    } else if (place.sectionTail) {
        const Line& line = lines[*place.sectionTail];
        result.append(file.substr(0, line.next));
        if (!line.hasBreak) result.append(kLineBreak);
        result.append(entry).append(file.substr(line.next));
    } else {
        // A last line without a break gets one first, so the new section starts a line.
        result.append(file);
        if (!lines.empty() && !lines.back().hasBreak) result.append(kLineBreak);
        result.append("[").append(section).append("]").append(kLineBreak).append(entry);
    }
    return result;
}

std::optional<std::int32_t> parseNumber(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!text.starts_with(prefix)) continue;
        // from_chars takes no sign for an unsigned type, so "$-1" fails as it should.
        const auto bits = parseWhole<std::uint32_t>(text.substr(prefix.size()), 16);
        if (!bits) return std::nullopt;
        return static_cast<std::int32_t>(*bits);
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    return parseWhole<std::int32_t>(text, 10);
}

}  // namespace morvex::settings
