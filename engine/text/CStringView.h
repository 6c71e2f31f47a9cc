#pragma once
// A view of a text that a NUL byte follows: a name held in a listing, or a std::string, goes
// to a system call in place, without a copy made for its terminating NUL.

#include <cstddef>
#include <string>
#include <string_view>

namespace morvex {

class CStringView : public std::string_view {
public:
    CStringView() : std::string_view("") {}
    CStringView(const char* text) : std::string_view(text) {}
    CStringView(const std::string& text) : std::string_view(text) {}
    // `text[size]` must be the NUL.
    CStringView(const char* text, std::size_t size) : std::string_view(text, size) {}

    const char* c_str() const { return data(); }
};

}  // namespace morvex
