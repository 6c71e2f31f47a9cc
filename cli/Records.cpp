/*
 * Turns the fields of an output record into bytes that a script can split again.
 * RecordWriter::write picks the form by nullEnded_: raw fields, or fields passed through
 * escapeField, which other code also calls for a single name.
 */
#include "cli/Records.h"

#include <ostream>

#include "engine/platform/Paths.h"
#include "engine/text/HexEscape.h"

namespace morvex::cli {

namespace {

// U+0080 to U+009F: a terminal takes some of them for commands, like the controls below
// 0x20.
bool isC1Control(std::string_view field, std::size_t at) {
    // The length is checked before the second byte is read, so a field ending in 0xc2 is not read
    // past its end.
    return static_cast<unsigned char>(field[at]) == 0xc2 && at + 1 < field.size() &&
           static_cast<unsigned char>(field[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(field[at + 1]) <= 0x9f;
}

}  // namespace

std::string escapeField(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t at = 0; at < field.size(); ++at) {
        const char c = field[at];
        const auto byte = static_cast<unsigned char>(c);
        if (isC1Control(field, at)) {
            // Both bytes, so that printf '%b' gives back the UTF-8 sequence of the name.
            appendHexEscape(text, byte);
            // ++at takes the second byte here, so the loop does not add it again: the bytes c2 85
            // become \xc2\x85.
            appendHexEscape(text, static_cast<unsigned char>(field[++at]));
        } else if (c == '\\' && platform::kSeparator != '\\') {
            // Doubled, so that a name holding a backslash and a t stays distinct from one holding
            // a tab.
            text += "\\\\";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            appendHexEscape(text, byte);
        } else {
            text += c;
        }
    }
    return text;
}

RecordWriter::RecordWriter(std::ostream& out, bool nullEnded) : out_(out), nullEnded_(nullEnded) {}

void RecordWriter::write(std::initializer_list<std::string_view> fields) {
    // left reaches 0 at the last field, so two fields give one TAB and one line feed; an empty
    // list writes nothing.
    std::size_t left = fields.size();
    for (const auto field : fields) {
        --left;
        if (nullEnded_) {
            out_ << field << '\0';
        } else {
            out_ << escapeField(field) << (left == 0 ? '\n' : '\t');
        }
    }
}

}  // namespace morvex::cli
