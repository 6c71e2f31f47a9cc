// The Win32 implementation of the platform layer: wide-character calls, UTF-8 texts above
// it, and every path given with the "\\?\" prefix so that deep trees work.

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Win32Support.h"

namespace morvex::platform {

using namespace win32;

namespace {

// The search pattern for every entry of `folder`.
std::wstring everyEntryOf(const std::string& folder) {
    std::wstring pattern = longPath(folder);
    if (pattern.back() != L'\\') pattern.push_back(L'\\');
    pattern.push_back(L'*');
    return pattern;
}

struct FindCloser {
    void operator()(HANDLE h) const { ::FindClose(h); }
};
using FindHandle = std::unique_ptr<void, FindCloser>;

// The first entry of `folder` and the search that goes on from it; an empty search for a
// folder without entries (only a drive root can be one).
Result<FindHandle> startSearch(const std::string& folder, WIN32_FIND_DATAW& data) {
    HANDLE h = ::FindFirstFileExW(everyEntryOf(folder).c_str(), FindExInfoBasic, &data,
                                  FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (h != INVALID_HANDLE_VALUE) return FindHandle(h);
    if (::GetLastError() == ERROR_FILE_NOT_FOUND) return FindHandle();
    return lastError("FindFirstFileExW", folder);
}

bool isDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

EntryInfo win32::infoOf(const BY_HANDLE_FILE_INFORMATION& info) {
    return EntryInfo{
        kindOfAttributes(info.dwFileAttributes),
        fromFileTime(info.ftLastWriteTime),
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow,
        {info.dwVolumeSerialNumber,
         (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow}};
}

namespace {

Result<BY_HANDLE_FILE_INFORMATION> handleInfo(HANDLE h, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info))
        return lastError("GetFileInformationByHandle", path);
    return info;
}

Result<BY_HANDLE_FILE_INFORMATION> pathInfo(const std::string& path, bool followLink) {
    const Handle h = openForAttributes(path, followLink);
    if (!h.valid()) return lastError("CreateFileW", path);
    return handleInfo(h.get(), path);
}

DWORD attributesOf(const std::string& path) {
    return ::GetFileAttributesW(longPath(path).c_str());
}

// Copies the open file `from` into the new file `to`, and fails when fewer bytes come than
// the source held when the copy began.
Result<std::uint64_t> copyContents(HANDLE from, HANDLE to, std::uint64_t expected,
                                   const std::string& source, const std::string& target,
                                   const CopyControl& control) {
    constexpr DWORD kChunk = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    std::uint64_t copied = 0;
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(from, buffer.get(), kChunk, &n, nullptr))
            return lastError("ReadFile", source);
        if (n == 0) break;
        for (DWORD done = 0; done < n;) {
            DWORD w = 0;
            if (!::WriteFile(to, buffer.get() + done, n - done, &w, nullptr)) {
                return lastError("WriteFile", target);
            }
            done += w;
        }
        copied += n;
        if (control.advanced) control.advanced(copied);
        if (control.stop && control.stop->load())
            return SysError{"ReadFile", source, ERROR_CANCELLED, Cause::Stopped};
    }
    if (copied != expected) return SysError{"ReadFile", source, ERROR_HANDLE_EOF};
    return copied;
}

// Writes the open regular file `from` to the new file `temp`, with the source's time, and
// flushes it: a copy reported done is on disk.
Result<std::uint64_t> writeFileCopy(HANDLE from, const BY_HANDLE_FILE_INFORMATION& info,
                                    const std::string& source, const std::string& temp,
                                    const CopyControl& control) {
    Handle to(::CreateFileW(longPath(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!to.valid()) return lastError("CreateFileW", temp);
    const std::uint64_t size =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    auto copied = copyContents(from, to.get(), size, source, temp, control);
    if (copied && !::SetFileTime(to.get(), nullptr, nullptr, &info.ftLastWriteTime)) {
        copied = lastError("SetFileTime", temp);
    }
    if (copied && !::FlushFileBuffers(to.get())) copied = lastError("FlushFileBuffers", temp);
    if (!to.close() && copied) copied = lastError("CloseHandle", temp);
    // The copy keeps the source's read-only and archive marks, as CopyFile does.
    const DWORD kept = info.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    if (copied && kept && !::SetFileAttributesW(longPath(temp).c_str(), kept)) {
        copied = lastError("SetFileAttributesW", temp);
    }
    return copied;
}

Status deleteFile(const std::string& path) {
    const std::wstring wide = longPath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        ::SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    if (!::DeleteFileW(wide.c_str())) return lastError("DeleteFileW", path);
    return std::nullopt;
}

// Puts the finished copy `temp` in the target's place. Replacing takes a read-only target
// as a rename does on Linux; a hidden or system target is never replaced, as Windows keeps
// such files from being overwritten.
Status putInPlace(const std::string& temp, const std::string& target, Overwrite overwrite) {
    const std::wstring to = longPath(target);
    DWORD flags = 0;
    DWORD readOnly = INVALID_FILE_ATTRIBUTES;
    if (overwrite == Overwrite::Yes) {
        const DWORD attributes = ::GetFileAttributesW(to.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if (isUnlisted(attributes) || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                return SysError{"MoveFileExW", target, ERROR_ACCESS_DENIED};
            }
            if (attributes & FILE_ATTRIBUTE_READONLY) {
                readOnly = attributes;
                ::SetFileAttributesW(to.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
            }
        }
        flags = MOVEFILE_REPLACE_EXISTING;
    }
    if (::MoveFileExW(longPath(temp).c_str(), to.c_str(), flags | MOVEFILE_WRITE_THROUGH)) {
        return std::nullopt;
    }
    const SysError error = lastError("MoveFileExW", target);
    if (readOnly != INVALID_FILE_ATTRIBUTES) ::SetFileAttributesW(to.c_str(), readOnly);
    return error;
}

}  // namespace

std::string SysError::reason() const {
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (n == 0) return std::to_string(code);
    std::wstring_view message(text, n);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.remove_suffix(1);
    }
    std::string reason = narrow(message);
    ::LocalFree(text);
    return reason;
}

std::string caseFolded(std::string_view name) {
    std::wstring text = wide(name);
    ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return narrow(text);
}

bool SysError::notFound() const {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

SysError movedOrReplaced(std::string call, std::string path) {
    return SysError(std::move(call), std::move(path), ERROR_PATH_NOT_FOUND,
                    Cause::FolderMovedOrReplaced);
}

bool SysError::alreadyExists() const {
    return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
}

bool SysError::notRegularFile() const {
    return code == ERROR_BAD_FILE_TYPE;
}

bool SysError::tooLarge() const {
    return code == ERROR_FILE_TOO_LARGE;
}

Status readFolder(const std::string& folder,
                  const std::function<void(const FolderEntryView&)>& visit) {
    WIN32_FIND_DATAW data{};
    auto search = startSearch(folder, data);
    if (!search) return search.error();
    if (!*search) return std::nullopt;
    do {
        if (isDotOrDotDot(data.cFileName)) continue;
        const std::string name = narrow(data.cFileName);
        visit({name, kindOfAttributes(data.dwFileAttributes), isUnlisted(data.dwFileAttributes)});
    } while (::FindNextFileW(search->get(), &data));
    if (::GetLastError() != ERROR_NO_MORE_FILES) return lastError("FindNextFileW", folder);
    return std::nullopt;
}

// A folder held open can be neither renamed nor replaced: its path still leads to it.
Status readFolder(const FolderHandle& folder,
                  const std::function<void(const FolderEntryView&)>& visit) {
    return readFolder(folder.path(), visit);
}

// Windows counts I/O only for the whole process, cached reads among it.
std::optional<std::uint64_t> blocksReadByThisThread() {
    return std::nullopt;
}

bool onBlockDevice(const FolderHandle&) {
    return false;
}

ReadAhead readAhead(const std::string& folder) {
    ReadAhead read;
    (void)readFolder(folder, [&](const FolderEntryView& entry) {
        ++read.entries;
        if (entry.kind == EntryKind::Folder) read.subfolders.emplace_back(entry.name);
    });
    return read;
}

Result<EntryInfo> entryInfo(const std::string& path) {
    auto info = pathInfo(path, false);
    if (!info) return info.error();
    return infoOf(*info);
}

bool isFolder(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           kindOfAttributes(attributes) == EntryKind::Folder;
}

bool canEnterFolder(const std::string& path) {
    return !folderAccess(path);
}

Status folderAccess(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastError("GetFileAttributesW", path);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return SysError{"FindFirstFileExW", path, ERROR_DIRECTORY};
    WIN32_FIND_DATAW data{};
    auto search = startSearch(path, data);
    if (!search) return search.error();
    return std::nullopt;
}

// The handle was opened to list the folder: had that not been granted, it would not be open.
Status folderAccess(const FolderHandle&) {
    return std::nullopt;
}

Result<FileId> folderId(const std::string& path) {
    auto info = pathInfo(path, true);
    if (!info) return info.error();
    return infoOf(*info).id;
}

Status createFolders(const std::string& path) {
    if (path.empty() || isRoot(path) || canEnterFolder(path)) return std::nullopt;
    if (auto status = createFolders(folderPart(path))) return status;
    if (!::CreateDirectoryW(longPath(path).c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return lastError("CreateDirectoryW", path);
    }
    return std::nullopt;
}

namespace {

// The file a copy is about to replace, as kept: where, and whether it was moved there rather
// than given a second name. An empty path: there was nothing to keep.
struct KeptFile {
    std::string path;
    bool moved = false;
    std::uint64_t bytes = 0;
};

SysError notKept(SysError error) {
    error.cause = Cause::VersionNotKept;
    return error;
}

bool hardLinksRefused(DWORD code) {
    return code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED ||
           code == ERROR_TOO_MANY_LINKS;
}

// Keeps `target` under its name in the folder `keep` gives: a hard link where the file
// system has them, so that the name holds the old file until the copy is moved over it;
// else (FAT, exFAT) the file itself is moved there just before the copy takes the name.
Result<KeptFile> keepReplaced(const std::string& target, const KeepReplaced& keep) {
    const auto info = pathInfo(target, false);
    if (!info) {
        if (info.error().notFound()) return KeptFile{};
        return notKept(info.error());
    }
    if (info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return KeptFile{};
    auto folder = keep.folder();
    if (!folder) return notKept(folder.error());
    KeptFile kept{joinPath((*folder)->path(), fileNamePart(target)), false,
                  (static_cast<std::uint64_t>(info->nFileSizeHigh) << 32) | info->nFileSizeLow};
    if (::CreateHardLinkW(longPath(kept.path).c_str(), longPath(target).c_str(), nullptr))
        return kept;
    if (!hardLinksRefused(::GetLastError()))
        return notKept(lastError("CreateHardLinkW", kept.path));
    if (!::MoveFileExW(longPath(target).c_str(), longPath(kept.path).c_str(),
                       MOVEFILE_WRITE_THROUGH)) {
        return notKept(lastError("MoveFileExW", kept.path));
    }
    kept.moved = true;
    return kept;
}

// The copy could not take the name: the old file has it again, and is no version.
void giveBack(const KeptFile& kept, const std::string& target) {
    if (kept.path.empty()) return;
    if (kept.moved) {
        ::MoveFileExW(longPath(kept.path).c_str(), longPath(target).c_str(),
                      MOVEFILE_WRITE_THROUGH);
    } else {
        deleteFile(kept.path);
    }
}

// Puts the copy in place, keeping first what it replaces where that is asked for.
Status putInPlaceKeeping(const std::string& temp, const std::string& target, Overwrite overwrite,
                         const KeepReplaced& keep) {
    if (overwrite == Overwrite::No || !keep.folder) return putInPlace(temp, target, overwrite);
    auto kept = keepReplaced(target, keep);
    if (!kept) return kept.error();
    if (auto failed = putInPlace(temp, target, overwrite)) {
        giveBack(*kept, target);
        return failed;
    }
    if (!kept->path.empty() && keep.kept) keep.kept(kept->bytes);
    return std::nullopt;
}

Status removeCounted(const std::string& path, EntryKind kind, RemovedTree& removed) {
    const auto info = entryInfo(path);
    auto status = deleteFile(path);
    // A junction is a folder to Windows: it goes as one, and what it points at stays.
    if (status && kind == EntryKind::Link && ::RemoveDirectoryW(longPath(path).c_str()))
        status = std::nullopt;
    if (status) return status;
    ++removed.files;
    if (info) removed.bytes += info->size;
    return std::nullopt;
}

Status removeTreeAt(const std::string& folder, RemovedTree& removed) {
    auto entries = readFolder(folder);
    if (!entries) return entries.error();
    Status first;
    for (const auto& entry : *entries) {
        const std::string path = joinPath(folder, entry.name);
        auto status = entry.kind == EntryKind::Folder ? removeTreeAt(path, removed)
                                                      : removeCounted(path, entry.kind, removed);
        if (status && !first) first = std::move(status);
    }
    if (!::RemoveDirectoryW(longPath(folder).c_str()) && !first)
        first = lastError("RemoveDirectoryW", folder);
    return first;
}

}  // namespace

Status removeTree(const FolderHandle& parent, const std::string& name, RemovedTree& removed) {
    return removeTreeAt(joinPath(parent.path(), name), removed);
}

bool isStopped(const SysError& error) {
    return error.cause == Cause::Stopped;
}

Result<std::uint64_t> copyFile(const std::string& source, const std::string& target,
                               Overwrite overwrite, const CopyControl& control) {
    // Others may read the source meanwhile, not write it, so the copy is of one state of it.
    // Opened as itself, a link to a folder too, so that what it is can be told below.
    Handle from(::CreateFileW(
        longPath(source).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN,
        nullptr));
    if (!from.valid()) return lastError("CreateFileW", source);
    auto info = handleInfo(from.get(), source);
    if (!info) return info.error();
    // A junction or symbolic link is never followed, and Windows gives no plain way to make
    // one without privileges: it is reported, not copied.
    if (kindOfAttributes(info->dwFileAttributes) != EntryKind::File) {
        return SysError{"CopyFileExW", source, ERROR_NOT_SUPPORTED};
    }
    const std::string temp = joinPath(folderPart(target), temporaryName());
    auto written = writeFileCopy(from.get(), *info, source, temp, control);
    if (written) {
        if (auto failed = putInPlaceKeeping(temp, target, overwrite, control.keep))
            written = *failed;
    }
    if (!written) deleteFile(temp);
    return written;
}

Status removeFile(const std::string& path) {
    if (!::DeleteFileW(longPath(path).c_str())) return lastError("DeleteFileW", path);
    return std::nullopt;
}

Result<std::string> readFile(const std::string& path) {
    Handle file(::CreateFileW(longPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) return lastError("CreateFileW", path);
    // A named pipe or a device (CON, NUL) is not a settings file.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return SysError{"ReadFile", path, ERROR_BAD_FILE_TYPE};
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) return lastError("GetFileSizeEx", path);
    if (static_cast<std::uint64_t>(size.QuadPart) > kMostFileBytes) {
        return SysError{"ReadFile", path, ERROR_FILE_TOO_LARGE};
    }
    std::string contents;
    char buffer[1 << 16];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr))
            return lastError("ReadFile", path);
        if (n == 0) return contents;
        contents.append(buffer, n);
        // A file that keeps growing while it is read.
        if (contents.size() > kMostFileBytes)
            return SysError{"ReadFile", path, ERROR_FILE_TOO_LARGE};
    }
}

Status writeFileAtomic(const std::string& path, std::string_view contents) {
    // A file the user made read-only stays unwritten, as an in-place write would.
    const DWORD attributes = attributesOf(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return SysError{"CreateFileW", path, ERROR_ACCESS_DENIED};
    }
    const std::string temp = joinPath(folderPart(path), temporaryName());
    Status status;
    {
        Handle file(::CreateFileW(longPath(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) return lastError("CreateFileW", path);
        for (std::size_t done = 0; done < contents.size() && !status;) {
            DWORD w = 0;
            const auto piece =
                static_cast<DWORD>(std::min<std::size_t>(contents.size() - done, 1 << 20));
            if (!::WriteFile(file.get(), contents.data() + done, piece, &w, nullptr)) {
                status = lastError("WriteFile", path);
            }
            done += w;
        }
        // The settings are small and precious: make them durable before they replace the old.
        if (!status && !::FlushFileBuffers(file.get()))
            status = lastError("FlushFileBuffers", path);
        if (!file.close() && !status) status = lastError("CloseHandle", path);
    }
    if (!status && !::MoveFileExW(longPath(temp).c_str(), longPath(path).c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        status = lastError("MoveFileExW", path);
    }
    if (status) deleteFile(temp);
    return status;
}

Result<std::string> realPath(const std::string& path) {
    const Handle h = openForAttributes(path, true);
    if (!h.valid()) return lastError("CreateFileW", path);
    std::wstring real(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            ::GetFinalPathNameByHandleW(h.get(), real.data(), static_cast<DWORD>(real.size()), 0);
        if (n == 0) return lastError("GetFinalPathNameByHandleW", path);
        if (n < real.size()) {
            real.resize(n);
            break;
        }
        real.resize(n + 1);
    }
    if (real.starts_with(L"\\\\?\\UNC\\")) {
        real.replace(0, 8, L"\\\\");
    } else if (real.starts_with(L"\\\\?\\")) {
        real.erase(0, 4);
    }
    return normaliseFolder(narrow(real), "C:\\");
}

Result<std::string> resolveFolder(std::string_view text, std::string_view base) {
    // Up to its first ".." the text is taken as written; there the folder reached so far is
    // asked where it really is (a junction leads elsewhere), and its parent goes on.
    std::string written(text);
    for (auto& c : written) {
        if (c == '/') c = kSeparator;
    }
    const std::string step = std::string(1, kSeparator) + "..";
    std::size_t cut = written.starts_with("..") ? 0 : written.find(step);
    while (cut != std::string::npos && cut + (cut == 0 ? 2 : 3) < written.size() &&
           written[cut + (cut == 0 ? 2 : 3)] != kSeparator) {
        cut = written.find(step, cut + 1);  // a name that only starts with ".."
    }
    if (cut == std::string::npos) return normaliseFolder(written, base);
    const std::string reached =
        cut == 0 ? normaliseFolder("", base) : normaliseFolder(written.substr(0, cut), base);
    auto real = realPath(reached);
    if (!real) return real.error();
    const std::string parent = isRoot(*real) ? *real : folderPart(*real);
    const std::size_t restAt = std::min(written.size(), cut + (cut == 0 ? 3 : 4));
    return resolveFolder(written.substr(restAt), parent);
}

std::string executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    if (path.starts_with(L"\\\\?\\")) path.erase(0, 4);
    return narrow(path);
}

// Handles are not scarce here: a process may hold millions.
std::size_t openFilesLimit() {
    return std::numeric_limits<std::size_t>::max();
}

std::string currentFolder() {
    const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring path(n, L'\0');
    path.resize(::GetCurrentDirectoryW(n, path.data()));
    if (path.starts_with(L"\\\\?\\")) path.erase(0, 4);
    return path.empty() ? std::string("C:\\") : normaliseFolder(narrow(path), "C:\\");
}

}  // namespace morvex::platform
