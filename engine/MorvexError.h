#pragma once
// The one error type of morvex: it carries the German message the user sees. Every
// front end catches it at one place and shows it (the GUI in the standard error box).

#include <stdexcept>
#include <string>

namespace morvex {

class MorvexError : public std::runtime_error {
public:
    explicit MorvexError(const std::string& message) : std::runtime_error(message) {}
    const std::string message() const { return what(); }
};

// The text the standard error box shows for `message`: a period is appended unless the
// last character already sorts at or before "." (so "(3)" and "..." stay as they are).
std::string errorBoxText(const std::string& message);

}  // namespace morvex
