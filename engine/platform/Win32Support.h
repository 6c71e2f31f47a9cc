#pragma once
// What the Win32 files of the platform layer share: UTF-8 and UTF-16 texts, paths in the
// form that lifts the 260-character limit, errors from GetLastError, and an owned handle.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/FileSystem.h"

namespace morvex::platform::win32 {

std::wstring wide(std::string_view text);
std::string narrow(std::wstring_view text);

// One argument of a command line as the C runtime's parser reads it back: quoted, with
// backslashes doubled only where a quote follows them.
std::wstring commandLineArgument(const std::wstring& arg);

// `path` as the wide calls take it: "\\?\C:\..." or "\\?\UNC\server\share\...", so that
// paths longer than MAX_PATH work. The prefix turns off the system's own parsing, so the
// path must be absolute with backslashes only, "." and ".." resolved; "C:\\name" (joined
// at a root) is given as "C:\name".
std::wstring longPath(const std::string& path);

inline SysError lastError(const char* call, const std::string& path) {
    return {call, path, static_cast<int>(::GetLastError())};
}

// Seconds and nanoseconds since 1970 for a FILETIME, and back.
FileTime fromFileTime(const FILETIME& time);
FILETIME toFileTime(const FileTime& time);

inline EntryKind kindOfAttributes(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::Other;
    return EntryKind::File;
}

// Hidden and system entries are never listed: the temporary files of copies carry the
// hidden attribute, so they never show either.
inline bool isUnlisted(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

// Closes a handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : h_(other.h_) { other.h_ = INVALID_HANDLE_VALUE; }
    ~Handle() { close(); }
    HANDLE get() const { return h_; }
    HANDLE release() {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return h;
    }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    bool close() {
        const bool ok = !valid() || ::CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

// Opens `path` itself, a link or junction included, for reading its attributes; folders
// too.
Handle openForAttributes(const std::string& path, bool followLink);

// What GetFileInformationByHandle tells, as the platform layer's EntryInfo.
EntryInfo infoOf(const BY_HANDLE_FILE_INFORMATION& info);

}  // namespace morvex::platform::win32
