/*
 * Carries out the same requests with the wide-character Windows API. Paths come in as UTF-8 and go
 * through nativePath and wideOf before each direct call, and text handed back is turned into UTF-8
 * again. Times pass between epoch seconds and FILETIME ticks through the two constants, which
 * setTime and time must apply in opposite order. Requests for permission bits and FIFOs throw.
 */
#include <windows.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "support/TempTree.h"
#include "support/TestSystem.h"

namespace fs = std::filesystem;

namespace morvex::test {

namespace {

// FILETIME counts 100-nanosecond ticks from 1601.
constexpr std::int64_t kTicksBefore1970 = 116444736000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

std::wstring wideOf(const std::string& path) {
    return nativePath(path).wstring();
}

DWORD attributes(const std::string& path) {
    const DWORD a = ::GetFileAttributesW(wideOf(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) throw std::runtime_error("GetFileAttributesW " + path);
    return a;
}

}  // namespace

fs::path nativePath(std::string_view utf8) {
    // A path built from char8_t text is read as UTF-8; built from plain char it would be read in
    // the process's code page, and umlauts could be lost.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

void TempTree::mark(std::string_view relative, Mark mark) {
    const DWORD bit = mark == Mark::Hidden   ? FILE_ATTRIBUTE_HIDDEN
                      : mark == Mark::System ? FILE_ATTRIBUTE_SYSTEM
                                             : FILE_ATTRIBUTE_READONLY;
    const std::string full = path(relative);
    // The new bit is added to the attributes the file already has, so marking it Hidden and then
    // System leaves both set.
    if (!::SetFileAttributesW(wideOf(full).c_str(), attributes(full) | bit)) {
        throw std::runtime_error("SetFileAttributesW " + full);
    }
}

bool runningAsRoot() {
    return false;
}

std::string whyPermissionsCantBeTested() {
    return "Linux only: Windows has no permission bits";
}

void setEnvironment(const char* name, const std::string& value) {
    const std::wstring wideName = nativePath(name).wstring();
    const std::wstring wideValue = nativePath(value).wstring();
    ::SetEnvironmentVariableW(wideName.c_str(), value.empty() ? nullptr : wideValue.c_str());
}

std::string environment(const char* name) {
    const std::wstring wideName = nativePath(name).wstring();
    // Without a buffer the call returns the size needed, counting the closing null; 0 means there
    // is nothing to read.
    const DWORD n = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (n == 0) return {};
    std::wstring value(n, L'\0');
    // The second call returns the length without the null: for "abc" n is 4 and the string is cut
    // to 3.
    value.resize(::GetEnvironmentVariableW(wideName.c_str(), value.data(), n));
    const auto text = std::filesystem::path(value).u8string();
    return std::string(text.begin(), text.end());
}

namespace system {

std::string makeTemporaryFolder() {
    std::random_device random;
    for (;;) {
        const auto folder = fs::temp_directory_path() / ("morvex-test-" + std::to_string(random()));
        // create_directory returns false when the name is taken, which leads to another random
        // number; a real failure throws and so ends the loop.
        if (fs::create_directory(folder)) {
            const auto text = folder.u8string();
            return std::string(text.begin(), text.end());
        }
    }
}

void setTime(const std::string& path, std::int64_t mtime) {
    // Backup semantics are required to open a folder, and the reparse point flag opens a link
    // itself rather than its target.
    HANDLE h = ::CreateFileW(wideOf(path).c_str(), FILE_WRITE_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateFileW " + path);
    // Second 1 becomes 10000000 + 116444736000000000 = 116444736010000000 ticks, which the next
    // line splits into two 32-bit halves.
    const auto ticks = static_cast<std::uint64_t>(mtime * kTicksPerSecond + kTicksBefore1970);
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    // The result is kept so that the handle is closed before a failure throws. The null leaves the
    // creation time as it was.
    const bool set = ::SetFileTime(h, nullptr, &time, &time);
    ::CloseHandle(h);
    if (!set) throw std::runtime_error("SetFileTime " + path);
}

std::int64_t time(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(wideOf(path).c_str(), GetFileExInfoStandard, &data)) {
        throw std::runtime_error("GetFileAttributesExW " + path);
    }
    const auto ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime);
    // Whole seconds only: a file written 1.5 seconds after the start of 1970 gives 1.
    return (ticks - kTicksBefore1970) / kTicksPerSecond;
}

void setMode(const std::string& path, unsigned) {
    throw std::runtime_error("Windows has no permission bits: " + path);
}

unsigned mode(const std::string& path) {
    throw std::runtime_error("Windows has no permission bits: " + path);
}

bool exists(const std::string& path) {
    return ::GetFileAttributesW(wideOf(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void makeLink(const std::string& target, const std::string& path) {
    // Windows keeps file links and folder links apart, so the target has to exist already to be
    // linked as a folder. A relative target is looked up from the link's own folder; an absolute
    // one replaces that folder in the join.
    const bool folder = fs::is_directory(nativePath(path).parent_path() / nativePath(target));
    const DWORD flags =
        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    if (!::CreateSymbolicLinkW(wideOf(path).c_str(), wideOf(target).c_str(), flags)) {
        throw std::runtime_error("CreateSymbolicLinkW " + path);
    }
}

void makeFifo(const std::string& path) {
    throw std::runtime_error("Windows has no FIFOs: " + path);
}

}  // namespace system
}  // namespace morvex::test
