/*
 * Windows counterpart of the fork-based runCli: it starts morvex-cli with its output going to two
 * files of a temporary folder, waits for its end and reads them back. CreateProcessW wants one
 * command line and one environment block, so the helpers build both as wide text.
 */
#include <windows.h>

#include <map>

#include "CliRun.h"
#include "engine/platform/Win32Support.h"
#include "support/TempTree.h"

namespace morvex::test {

namespace {

std::wstring wideOf(const std::string& text) {
    return nativePath(text).wstring();
}

// This process's environment with `env` laid over it, as CreateProcessW takes it.
std::wstring environmentBlock(const Environment& env) {
    // A map lets a variable from `env` replace the inherited one instead of standing beside it.
    std::map<std::wstring, std::wstring> variables;
    const wchar_t* block = ::GetEnvironmentStringsW();
    // The block is a run of null-terminated strings closed by an empty one.
    for (const wchar_t* p = block; *p; p += std::wcslen(p) + 1) {
        const std::wstring line = p;
        // Searching from index 1 keeps entries such as "=C:=C:\dir" whole: the name is "=C:", the
        // value "C:\dir".
        const auto cut = line.find(L'=', 1);
        if (cut != std::wstring::npos) variables[line.substr(0, cut)] = line.substr(cut + 1);
    }
    ::FreeEnvironmentStringsW(const_cast<wchar_t*>(block));
    for (const auto& [name, value] : env) variables[wideOf(name)] = wideOf(value);
    std::wstring out;
    for (const auto& [name, value] : variables) out += name + L'=' + value + L'\0';
    // The second null in a row ends the block.
    out.push_back(L'\0');
    return out;
}

HANDLE inheritableFile(const std::string& path) {
    // TRUE makes the handle inheritable; without it the child could not write to the file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(wideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

CliRun runCli(const std::vector<std::string>& args, const Environment& env) {
    TempTree capture;
    const HANDLE out = inheritableFile(capture.path("out"));
    const HANDLE err = inheritableFile(capture.path("err"));
    const std::wstring program = nativePath(MORVEX_CLI).make_preferred().wstring();
    // The program's own name goes first, as the child expects it in argv[0]. The string is not
    // const because CreateProcessW may write into it.
    std::wstring commandLine = platform::win32::commandLineArgument(program);
    for (const auto& arg : args)
        commandLine += L' ' + platform::win32::commandLineArgument(wideOf(arg));
    std::wstring environment = environmentBlock(env);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const bool started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                                          TRUE, CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                          nullptr, &startup, &process);
    ::CloseHandle(out);
    ::CloseHandle(err);
    // A failed start shows as status -1 with both texts empty.
    if (!started) return {};
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return {static_cast<int>(status), capture.read("out"), capture.read("err")};
}

}  // namespace morvex::test
