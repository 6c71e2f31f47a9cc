#pragma once
// The one error type of morvex: it carries the German message the user sees, or, raised by
// the engine, what the front ends word. Every front end catches it at one place and shows
// it (the GUI in the standard error box).

#include <stdexcept>
#include <string>

namespace morvex {

class MorvexError : public std::runtime_error {
public:
    explicit MorvexError(const std::string& message) : std::runtime_error(message) {}
    const std::string message() const { return what(); }
};

// An error the engine finds itself. It names what went wrong and the one detail its message
// needs; the words the user reads are the front ends' (errorMessage), what() is for logs.
class EngineError : public MorvexError {
public:
    enum class Kind {
        ListIndexTooLarge,  // detail: the index asked for
        TooManyNames,       // detail: the most bytes of names a store holds
        TooManyResults,
        FileNotOpened,      // detail: the file's path
        FileNotCreated,     // detail: the file's path
    };

    EngineError(Kind kind, std::string detail);
    Kind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }

private:
    Kind kind_;
    std::string detail_;
};

// The text the standard error box shows for `message`: a period is appended unless the
// last character already sorts at or before "." (so "(3)" and "..." stay as they are).
std::string errorBoxText(const std::string& message);

}  // namespace morvex
