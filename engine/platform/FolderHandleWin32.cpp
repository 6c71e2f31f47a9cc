// Open folders on Windows: a folder held open without delete sharing can be neither
// renamed nor replaced while a pass writes into it.

#include <random>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

using namespace win32;

namespace {

// Implements the folder operations for Windows, mostly by joining the folder's path with the entry
// name and calling the functions that take paths. That works because an open handle withholds
// delete sharing, so the path keeps meaning the same folder while the handle lives. Opening checks
// that the object really is a folder and records its identity, which the way back to a parent
// compares. The temporary names carry the process number, which the leftover check reads back to
// see whether the writer is still running.
constexpr std::string_view kTemporaryPrefix = "~morvex-";
constexpr std::string_view kTemporarySuffix = ".tmp";

}  // namespace

// -1 is the value of INVALID_HANDLE_VALUE and marks a closed or moved-from object, so calling this
// again does nothing.
void FolderHandle::close() {
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
}

Result<EntryInfo> FolderHandle::entryInfo(CStringView name) const {
    return platform::entryInfo(joinPath(path_, name));
}

Result<FolderHandle> openFolder(const std::string& path) {
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS. The missing
    // FILE_SHARE_DELETE is what pins the folder in place.
    Handle h(::CreateFileW(longPath(path).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) return lastError("CreateFileW", path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h.get(), &info)) {
        return lastError("GetFileInformationByHandle", path);
    }
    // The call above opens plain files as well, so they are turned away here.
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return SysError{"CreateFileW", path, ERROR_DIRECTORY};
    }
    // release() hands the handle over to the FolderHandle, which closes it from now on.
    return FolderHandle(reinterpret_cast<std::intptr_t>(h.release()), path, infoOf(info));
}

Result<FolderHandle> openSubfolder(const FolderHandle& parent, const std::string& name) {
    const std::string path = joinPath(parent.path(), name);
    // The kind is looked up first because openFolder() has no flag that stops it at a link.
    const auto info = platform::entryInfo(path);
    if (!info) return info.error();
    if (info->kind != EntryKind::Folder) return SysError{"CreateFileW", path, ERROR_DIRECTORY};
    return openFolder(path);
}

// The child isn't used: the parent is opened by path and accepted only if its id matches. A failed
// open returns its own error; movedOrReplaced is for a folder that opened but is another one.
Result<FolderHandle> openParent(const FolderHandle&, const std::string& path, FileId expected) {
    auto parent = openFolder(path);
    if (parent && parent->info().id != expected) {
        return movedOrReplaced("CreateFileW", path);
    }
    return parent;
}

// The permissions argument is ignored; the new folder gets default security from the null
// attributes.
Status createSubfolder(const FolderHandle& parent, const std::string& name, unsigned) {
    const std::string path = joinPath(parent.path(), name);
    if (!::CreateDirectoryW(longPath(path).c_str(), nullptr)) {
        return lastError("CreateDirectoryW", path);
    }
    return std::nullopt;
}

Status setPermissions(const FolderHandle&, unsigned) {
    return std::nullopt;  // Windows has no permission bits
}

Status removeFile(const FolderHandle& folder, CStringView name) {
    return removeFile(joinPath(folder.path(), name));
}

std::string temporaryName() {
    // Seeded once per process; later calls continue the same sequence.
    static std::mt19937_64 random{std::random_device{}()};
    char part[17];
    std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(random()));
    std::string name(kTemporaryPrefix);
    name.append(std::to_string(::GetCurrentProcessId())).append("-").append(part);
    return name.append(kTemporarySuffix);
}

// Takes the name apart as temporaryName() builds it. "~morvex-4711-00000000000000ff.tmp" is cut
// down to "4711-00000000000000ff", with the dash at 4 and 21 - 4 - 1 = 16 digits after it.
bool isLeftoverName(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != 16) return false;
    DWORD pid = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') return false;
        // Builds the number digit by digit: "42" gives 4, then 4 * 10 + 2 = 42.
        pid = pid * 10 + static_cast<DWORD>(c - '0');
    }
    // Lower case only, as %016llx writes it.
    for (char c : name.substr(dash + 1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    // Only a copy whose process has ended left it behind.
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) return true;
    // A timeout of zero asks without waiting. The test is needed because a process that has ended
    // can still be opened while someone holds a handle to it.
    const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return ended;
}

Result<std::uint64_t> copyFile(const FolderHandle& from, CStringView name, const FolderHandle& to,
                               Overwrite overwrite, const CopyControl& control) {
    return copyFile(joinPath(from.path(), name), joinPath(to.path(), name), overwrite, control);
}

// Every copy was flushed with FlushFileBuffers before it took its name: Windows has no
// flush of a whole file system for an ordinary user.
WrittenFileSystems::~WrittenFileSystems() = default;

void WrittenFileSystems::note(const FolderHandle&) {}

// An empty list means no file system failed to flush.
std::vector<SysError> WrittenFileSystems::flush() {
    return {};
}

}  // namespace morvex::platform
