#pragma once
// Every file-system call morvex makes goes through these functions; nothing above this
// layer talks to the OS. The *Posix.cpp files implement them for Linux, the *Win32.cpp
// files for Windows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileTime.h"
#include "engine/platform/SysError.h"

namespace morvex::platform {

// A link is an entry of its own and is never followed; "Other" covers FIFOs, sockets and
// device nodes, which no listing shows (reading a FIFO would hang a pass).
enum class EntryKind { File, Folder, Link, Other };

struct FolderEntry {
    std::string name;
    EntryKind kind;
    // Marked hidden or system (Windows): no listing shows it. Linux has no such marks.
    bool hidden = false;
};

// Identifies one folder or file on one device, however it is reached.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

// What one lstat tells about a path, without following a link at its end.
struct EntryInfo {
    EntryKind kind;
    FileTime modified;
    std::uint64_t size = 0;
    FileId id;
};

// True where the file system finds a name whatever its letter case (Windows).
#ifdef _WIN32
inline constexpr bool kNamesIgnoreCase = true;
#else
inline constexpr bool kNamesIgnoreCase = false;
#endif

// `name` upper-cased as the file system compares names where they ignore letter case
// (NTFS's own rule covers every script, not ASCII alone); unchanged elsewhere.
std::string caseFolded(std::string_view name);

// The entries of a folder in the order the file system gives them, without "." and "..".
Result<std::vector<FolderEntry>> readFolder(const std::string& folder);

Result<EntryInfo> entryInfo(const std::string& path);

// A folder held open while its entries are looked up, so that the system finds each by its
// name alone rather than walking the folder's whole path again. A folder that can't be
// opened is looked in by path.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& path);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // What entryInfo() tells of the folder's entry `name`.
    Result<EntryInfo> entryInfo(const std::string& name) const;

private:
    std::string path_;
    std::intptr_t handle_;
};

// True when path is a folder; a link to a folder is not one.
bool isFolder(const std::string& path);

// True when path (following links) is a folder this process may enter.
bool canEnterFolder(const std::string& path);

// Nothing when path (following links) is a folder this process may list and enter; else
// the reason why not.
Status folderAccess(const std::string& path);

// The identity of the folder path leads to, following links.
Result<FileId> folderId(const std::string& path);

Status createFolder(const std::string& path);

// Creates path and every missing folder above it.
Status createFolders(const std::string& path);

enum class Overwrite { No, Yes };

// The name of the temporary file a copy to `target` writes first. Every such name ends in
// kPartialCopySuffix, so that one left behind by an interrupted copy can be recognised.
inline constexpr std::string_view kPartialCopySuffix = ".morvex-part";
std::string partialCopyPath(const std::string& target);
bool isPartialCopyName(std::string_view name);

// Copies a file (contents, modification time, permission bits) or a link (as a link with
// the same link text) to `target`. The copy is written to partialCopyPath(target), or for a
// new file where the file system allows to an unnamed file, and only then given its name,
// so `target` never holds a partial file. With Overwrite::No that last step refuses to
// replace anything, even a file that appeared while the copy was written.
// Returns the number of bytes copied.
Result<std::uint64_t> copyFile(const std::string& source, const std::string& target,
                               Overwrite overwrite);

Status removeFile(const std::string& path);

// The whole contents of a regular file (following links) of at most kMostFileBytes. Anything
// else (a FIFO, a device, a folder) or a larger file is refused without waiting.
inline constexpr std::uint64_t kMostFileBytes = 16 << 20;
Result<std::string> readFile(const std::string& path);

// Replaces the file with `contents` in one step (temporary file, then rename), so that a
// crash or a full disk leaves either the old or the new file, never a truncated one.
Status writeFileAtomic(const std::string& path, std::string_view contents);

// The path with every link in it followed and "." and ".." taken as the file system takes
// them; fails when a part of it does not exist.
Result<std::string> realPath(const std::string& path);

// A folder text as entering it leaves it: absolute (a relative text is taken from `base`),
// no "." steps, no repeated separators, no trailing separator but at the root. A ".."
// leads to the parent of the folder the text so far really is, so after a link it leaves
// the link's target, not the link. Fails when a ".." follows a path that does not exist.
Result<std::string> resolveFolder(std::string_view text, std::string_view base);

// The running executable's full path.
std::string executablePath();

// The process's current folder.
std::string currentFolder();

}  // namespace morvex::platform
