#include <windows.h>

#include <cstdio>

#include "engine/platform/Drive.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

// The volume's GUID names it wherever it is mounted; a network share has none, and is
// named by the root it is reached through. The serial number tells a drive formatted anew.
Result<Drive> driveOf(const std::string& folder) {
    const std::wstring path = win32::wide(folder);
    wchar_t root[MAX_PATH + 1] = {};
    if (!::GetVolumePathNameW(path.c_str(), root, MAX_PATH))
        return win32::lastError("GetVolumePathName", folder);
    DWORD serial = 0;
    if (!::GetVolumeInformationW(root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
        return win32::lastError("GetVolumeInformation", folder);
    char serialText[16];
    std::snprintf(serialText, sizeof serialText, "%04lX-%04lX", (serial >> 16) & 0xFFFFul,
                  serial & 0xFFFFul);
    wchar_t volume[MAX_PATH + 1] = {};
    const std::string rootText = win32::narrow(root);
    const std::string name = ::GetVolumeNameForVolumeMountPointW(root, volume, MAX_PATH)
                                 ? win32::narrow(volume)
                                 : rootText;
    return Drive{"volume:" + name + ":" + serialText,
                 rootText + " (Seriennummer " + serialText + ")"};
}

bool keepsLocalTime(const FolderHandle& folder) {
    const std::wstring path = win32::wide(folder.path());
    wchar_t root[MAX_PATH + 1] = {};
    wchar_t system[MAX_PATH + 1] = {};
    if (!::GetVolumePathNameW(path.c_str(), root, MAX_PATH) ||
        !::GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, system, MAX_PATH)) {
        return false;
    }
    const std::wstring name = system;
    return name == L"FAT" || name == L"FAT32" || name == L"exFAT" || name == L"FAT12" ||
           name == L"FAT16";
}

}  // namespace morvex::platform
