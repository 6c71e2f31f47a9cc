// Reading contents on Windows: FILE_FLAG_NO_BUFFERING reads past the system's cache, which
// asks for a buffer and read sizes aligned to the disk's sectors.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Contents.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

using namespace win32;

namespace {

// The largest read: a whole number of sectors of any disk. VirtualAlloc aligns the buffer
// to a page, which is a whole number of sectors too.
constexpr std::uint64_t kPiece = 1 << 20;
constexpr std::uint64_t kPage = 4096;

struct PageFreer {
    void operator()(char* pages) const { ::VirtualFree(pages, 0, MEM_RELEASE); }
};

// A buffer for each read, as large as the file asks, up to kPiece: the threads mingw-w64
// ends free what they kept for themselves badly.
Status readOpenFile(HANDLE file, std::uint64_t size, const std::atomic<bool>* stop,
                    const std::string& path, const TakePiece& take) {
    const auto piece = static_cast<DWORD>(std::min(kPiece, (size / kPage + 1) * kPage));
    const std::unique_ptr<char, PageFreer> buffer(static_cast<char*>(
        ::VirtualAlloc(nullptr, piece, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)));
    if (!buffer) return lastError("VirtualAlloc", path);
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            return SysError{"ReadFile", path, ERROR_CANCELLED, Cause::Stopped};
        }
        DWORD n = 0;
        if (!::ReadFile(file, buffer.get(), piece, &n, nullptr)) return lastError("ReadFile", path);
        if (n == 0) return std::nullopt;
        take(buffer.get(), n);
    }
}

}  // namespace

Status readContents(const FolderHandle& folder, CStringView name, ReadFrom from,
                    const std::atomic<bool>* stop, const TakePiece& take) {
    return readContents(joinPath(folder.path(), name), from, stop, take);
}

// Links and junctions are never copied on Windows, nor read through.
Status readContents(const std::string& path, ReadFrom from, const std::atomic<bool>* stop,
                    const TakePiece& take) {
    DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN;
    if (from == ReadFrom::Disk) flags |= FILE_FLAG_NO_BUFFERING;
    Handle file(::CreateFileW(longPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, flags, nullptr));
    if (!file.valid()) return lastError("CreateFileW", path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        return lastError("GetFileInformationByHandle", path);
    }
    if (kindOfAttributes(info.dwFileAttributes) != EntryKind::File) {
        return SysError{"ReadFile", path, ERROR_NOT_SUPPORTED};
    }
    const std::uint64_t size =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return readOpenFile(file.get(), size, stop, path, take);
}

Status setModifiedTime(const std::string& path, FileTime time) {
    Handle file(::CreateFileW(longPath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.valid()) return lastError("CreateFileW", path);
    const FILETIME written = toFileTime(time);
    if (!::SetFileTime(file.get(), nullptr, nullptr, &written)) {
        return lastError("SetFileTime", path);
    }
    return std::nullopt;
}

}  // namespace morvex::platform
