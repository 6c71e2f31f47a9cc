/*
 * Converts texts, paths, times and arguments between the platform layer's forms and those the
 * Win32 calls take. Paths pass through wide and longPath before a call such as the CreateFileW in
 * openForAttributes. The text conversions call the system twice, first for the length and then to
 * fill a buffer of that size.
 */
#include "engine/platform/Win32Support.h"

#include "engine/platform/Paths.h"

namespace morvex::platform::win32 {

namespace {

// FILETIME counts 100-nanosecond ticks from 1601; this many lie before 1970.
constexpr std::int64_t kTicksBefore1970 = 116444736000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

}  // namespace

std::wstring wide(std::string_view text) {
    // MultiByteToWideChar treats a length of 0 as an error, so an empty text is answered here.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), n);
    return out;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring longPath(const std::string& path) {
    std::wstring w = wide(path);
    for (auto& c : w) {
        if (c == L'/') c = L'\\';
    }
    // A text that already has the prefix is passed on, or it would get a second one.
    if (w.starts_with(L"\\\\?\\")) return w;
    if (rootOf(path).empty()) {
        // Relative texts do not reach the platform layer from the engine; tests and
        // morvex-cli's operands may give one.
        const DWORD n = ::GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
        std::wstring full(n, L'\0');
        // The first call counts the closing null and the second does not, so this resize drops it.
        full.resize(::GetFullPathNameW(w.c_str(), n, full.data(), nullptr));
        w = std::move(full);
    }
    const bool network = w.starts_with(L"\\\\");
    std::wstring out = network ? L"\\\\?\\UNC\\" : L"\\\\?\\";
    // A network path's two leading backslashes are skipped, as "UNC\" stands in for them.
    for (std::size_t i = network ? 2 : 0; i < w.size(); ++i) {
        // Repeated backslashes become one, since the system no longer does that behind the prefix.
        if (w[i] == L'\\' && !out.empty() && out.back() == L'\\') continue;
        out.push_back(w[i]);
    }
    return out;
}

FileTime fromFileTime(const FILETIME& time) {
    const std::int64_t ticks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                  time.dwLowDateTime) -
        kTicksBefore1970;
    std::int64_t seconds = ticks / kTicksPerSecond;
    std::int64_t rest = ticks % kTicksPerSecond;
    // Division rounds toward zero, but nanoseconds must not be negative: one tick before 1970
    // gives 0 and -1, which becomes second -1 and 999999900 nanoseconds.
    if (rest < 0) {
        --seconds;
        rest += kTicksPerSecond;
    }
    return {seconds, static_cast<std::int32_t>(rest * 100)};
}

FILETIME toFileTime(const FileTime& time) {
    // Nanoseconds below a full tick of 100 are cut off.
    const auto ticks = static_cast<std::uint64_t>(time.seconds * kTicksPerSecond +
                                                  time.nanoseconds / 100 + kTicksBefore1970);
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

Handle openForAttributes(const std::string& path, bool followLink) {
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;  // folders too
    // With this flag a link is opened itself rather than its target.
    if (!followLink) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    return Handle(::CreateFileW(longPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, flags, nullptr));
}

std::wstring commandLineArgument(const std::wstring& arg) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows whether they need doubling. One
        // before a quote becomes three: two read back as the backslash, the third escapes the
        // quote.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

}  // namespace morvex::platform::win32
