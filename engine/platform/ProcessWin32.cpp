/*
 * Starts a program from a single command line and waits for its exit, and puts this process in
 * background mode. Windows passes arguments as one text, so runProgram quotes each with
 * commandLineArgument before joining them with spaces.
 */
#include <windows.h>

#include "engine/platform/Process.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

int runProgram(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    std::wstring commandLine;
    for (const auto& arg : args) {
        if (!commandLine.empty()) commandLine.push_back(L' ');
        commandLine += win32::commandLineArgument(win32::wide(arg));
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
    // The exit code is read through the process handle, so this must come before the handle is
    // closed.
    const bool known = ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return known ? static_cast<int>(status) : -1;
}

Status lowerPriority() {
    if (!::SetPriorityClass(::GetCurrentProcess(), PROCESS_MODE_BACKGROUND_BEGIN))
        return win32::lastError("SetPriorityClass", {});
    return std::nullopt;
}

}  // namespace morvex::platform
