/*
 * Reads a program file's fixed version block: it asks for the resource's size, loads it into a
 * buffer and looks up the root block there. A file without such a resource ends at the first step,
 * with size 0.
 */
#include <windows.h>

#include <vector>

#include "engine/platform/VersionResource.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

std::optional<VersionNumbers> readVersionResource(const std::string& path) {
    const std::wstring file = win32::longPath(path);
    DWORD unused = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &unused);
    if (size == 0) return std::nullopt;
    std::vector<char> data(size);
    if (!::GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return std::nullopt;
    // Will point into data, so the numbers are copied out before that buffer goes.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
        length < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != 0xFEEF04BD) {
        return std::nullopt;
    }
    // Each 32-bit half packs two numbers: 0x000A0002 gives 10 and 2.
    return VersionNumbers{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                          HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}

}  // namespace morvex::platform
