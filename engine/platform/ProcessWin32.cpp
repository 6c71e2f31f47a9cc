#include <windows.h>

#include "engine/platform/Process.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

namespace {

// One argument as the C runtime's parser reads it back: quoted, with backslashes doubled
// only where a quote follows them.
std::wstring quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

}  // namespace

int runProgram(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    std::wstring commandLine;
    for (const auto& arg : args) {
        if (!commandLine.empty()) commandLine.push_back(L' ');
        commandLine += quoted(win32::wide(arg));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // No program name: the system looks the first word up in PATH.
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return -1;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const bool known = ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return known ? static_cast<int>(status) : -1;
}

}  // namespace morvex::platform
