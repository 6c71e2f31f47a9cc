#pragma once
// How morvex-cli writes its output records so that scripts can read every file name back:
// fields ended by TAB and the record by a line end, with control characters and the
// backslash written as escapes; or, with -z, every field ended by a NUL byte and nothing
// replaced, as find -print0 does.

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

namespace morvex::cli {

// The field as the line output writes it: \\ for a backslash, \t, \n and \r for tab, line
// feed and carriage return, \xHH (lower-case hex) for any other byte below 0x20 and 0x7f,
// and \xc2\xHH for the UTF-8 of U+0080 to U+009F. Every other byte, UTF-8 or not, stays as
// it is. On Windows, where the backslash is the separator and no name holds a control
// character below 0x20, the backslash stays as it is too.
std::string escapeField(std::string_view field);

class RecordWriter {
public:
    RecordWriter(std::ostream& out, bool nullEnded);

    void write(std::initializer_list<std::string_view> fields);

private:
    std::ostream& out_;
    bool nullEnded_;
};

}  // namespace morvex::cli
