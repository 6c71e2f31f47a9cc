#pragma once
// A failed system call as a value: which call, on which path, and the system's reason.
// Callers decide whether it becomes a user message, a failure-list line, or nothing.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace morvex::platform {

// Why a call failed where no code of the system's says it: morvex's own finding.
enum class Cause {
    System,                  // the system's code says it
    FolderMovedOrReplaced,   // a folder held open is no longer where the walk left it
    FileChangedWhileCopied,  // the source's size or time changed during its copy
    Stopped,                 // a stop was asked for
    VersionNotKept,          // the file a copy was to replace could not be kept first
};

struct SysError {
    SysError() = default;
    SysError(std::string call, std::string path, int code, Cause cause = Cause::System)
        : call(std::move(call)), path(std::move(path)), code(code), cause(cause) {}

    std::string call;  // the system call that failed, e.g. "rename"
    std::string path;  // the path it was given
    int code = 0;      // errno (or GetLastError on Windows)
    Cause cause = Cause::System;

    // The system's own wording of `code`, in the user's language where the C library has a
    // translation. Words for a cause of morvex's own are the front ends'.
    std::string reason() const;

    // True when the path, or a folder on its way, does not exist.
    bool notFound() const;
    // True when something stood under the name already, as a creation that must not
    // replace anything finds.
    bool alreadyExists() const;
    // The two refusals of readFile that are morvex's own, not the system's: the path names
    // something other than a regular file, or a file over kMostFileBytes.
    bool notRegularFile() const;
    bool tooLarge() const;
};

// The error of a folder held open that no longer stands where it was opened, with the
// system's nearest code for that.
SysError movedOrReplaced(std::string call, std::string path);

// nullopt means the operation succeeded.
using Status = std::optional<SysError>;

template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(SysError error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const SysError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, SysError> v_;
};

}  // namespace morvex::platform
