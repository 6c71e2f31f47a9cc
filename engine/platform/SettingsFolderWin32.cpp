// The per-user settings folder on Windows, and the environment read in wide characters.

#include <windows.h>

#include "engine/platform/Environment.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SettingsFolder.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

// The variable's value in UTF-8, whatever the ANSI code page.
std::string environmentVariable(const char* name) {
    const std::wstring wideName = win32::wide(name);
    const DWORD n = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (n == 0) return {};
    std::wstring value(n, L'\0');
    value.resize(::GetEnvironmentVariableW(wideName.c_str(), value.data(), n));
    return win32::narrow(value);
}

std::string userSettingsFolder() {
    if (auto appData = environmentVariable("APPDATA"); !rootOf(appData).empty()) {
        return joinPath(normaliseFolder(appData, appData), "morvex");
    }
    return joinPath(normaliseFolder(environmentVariable("USERPROFILE"), "C:\\"), "morvex");
}

}  // namespace morvex::platform
