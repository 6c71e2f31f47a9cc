// Where morvex.ini and morvexaus.txt live on Windows.

#include <windows.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SettingsFolder.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

namespace {

// The variable's value in UTF-8, whatever the ANSI code page.
std::string environment(const wchar_t* name) {
    const DWORD n = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0) return {};
    std::wstring value(n, L'\0');
    value.resize(::GetEnvironmentVariableW(name, value.data(), n));
    return win32::narrow(value);
}

// A portable copy is made by putting a morvex.ini beside the program; a writable program
// folder alone is not enough, or the jobs would go with the next unpacked version.
bool holdsPortableSettings(const std::string& folder) {
    if (folder.empty()) return false;
    const auto info = entryInfo(joinPath(folder, "morvex.ini"));
    return info && info->kind == EntryKind::File;
}

}  // namespace

std::string settingsFolder() {
    return settingsFolderFor(folderPart(executablePath()));
}

std::string settingsFolderFor(const std::string& executableFolder) {
    if (auto dir = environment(L"MORVEX_CONFIG_DIR"); !dir.empty()) {
        return normaliseFolder(dir, currentFolder());
    }
    if (holdsPortableSettings(executableFolder)) return executableFolder;
    if (auto appData = environment(L"APPDATA"); !rootOf(appData).empty()) {
        return joinPath(normaliseFolder(appData, appData), "morvex");
    }
    return joinPath(normaliseFolder(environment(L"USERPROFILE"), "C:\\"), "morvex");
}

std::string settingsFilePath(const std::string& fileName) {
    const std::string folder = settingsFolder();
    return isRoot(folder) ? folder + fileName : joinPath(folder, fileName);
}

}  // namespace morvex::platform
