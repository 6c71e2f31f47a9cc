// windows.h before every other Windows header.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "engine/platform/Console.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

std::vector<std::string> commandLineArguments(int, char*[]) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program's name. The split strings lie in the one allocation
    // freed next, so each is converted before that.
    for (int i = 1; i < count; ++i) arguments.push_back(win32::narrow(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void useByteExactOutput() {
    ::SetConsoleOutputCP(CP_UTF8);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

bool errorsGoToTerminal() {
    // _isatty tells a terminal by any nonzero value, not by 1 as isatty does on POSIX.
    return ::_isatty(::_fileno(stderr)) != 0;
}

}  // namespace morvex::platform
