#include "cli/Records.h"

#include <ostream>

namespace morvex::cli {

std::string escapeField(std::string_view field) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(field.size());
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            text += "\\\\";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        } else {
            text += c;
        }
    }
    return text;
}

RecordWriter::RecordWriter(std::ostream& out, bool nullEnded) : out_(out), nullEnded_(nullEnded) {}

void RecordWriter::write(std::initializer_list<std::string_view> fields) {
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
