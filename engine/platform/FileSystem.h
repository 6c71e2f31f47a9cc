#pragma once
// Every file-system call morvex makes goes through these functions; nothing above this
// layer talks to the OS. The *Posix.cpp files implement them for Linux, the *Win32.cpp
// files for Windows.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileTime.h"
#include "engine/platform/SysError.h"
#include "engine/text/CStringView.h"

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

// The same, looking at the name where the system put it: valid only while it is visited.
struct FolderEntryView {
    CStringView name;
    EntryKind kind;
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
    unsigned permissions = 0;  // the mode's permission bits, set-ID and sticky bits included
    std::uint32_t owner = 0;   // the owning user's id; 0 on Windows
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

// The same entries, each handed to `visit` as it is read, so that a folder of many entries
// is not held a second time while its caller keeps what it needs of them, and no name is
// copied that the caller doesn't keep.
Status readFolder(const std::string& folder,
                  const std::function<void(const FolderEntryView&)>& visit);

// Brings a folder's entries, and the records of the files in it, into the system's cache,
// and gives the names of its subfolders and how many entries it holds: what a walk reads
// next is then there when it gets to it. Nothing is kept, and a folder that can't be read
// gives nothing: the walk meets whatever failed when it gets there.
struct ReadAhead {
    std::vector<std::string> subfolders;
    std::size_t entries = 0;
};
ReadAhead readAhead(const std::string& folder);

Result<EntryInfo> entryInfo(const std::string& path);

// An open folder. The passes write only through one: a name is looked up in the folder the
// handle holds, however its path is renamed or replaced by a link meanwhile, so a copy
// never leaves the tree it was meant for. Move-only; closes itself.
class FolderHandle {
public:
    FolderHandle() = default;
    // Takes over an open folder.
    FolderHandle(std::intptr_t handle, std::string path, EntryInfo info);
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;

    // The path the folder was opened by, for messages.
    const std::string& path() const { return path_; }
    // The folder's own identity and permission bits, as when it was opened.
    const EntryInfo& info() const { return info_; }
    std::intptr_t native() const { return handle_; }
    // False once closed, or after it was moved from.
    bool isOpen() const { return handle_ != -1; }

    // What lstat tells of the folder's entry `name`.
    Result<EntryInfo> entryInfo(CStringView name) const;

    // Whether its listing was read: a second read starts over. Listed by one thread at a
    // time.
    bool listed() const { return listed_; }
    void markListed() const { listed_ = true; }

    void close();

private:
    std::intptr_t handle_ = -1;
    std::string path_;
    EntryInfo info_{};
    mutable bool listed_ = false;
};

// The entries of the folder a handle holds, as readFolder gives them, whatever its path has
// become meanwhile.
Status readFolder(const FolderHandle& folder,
                  const std::function<void(const FolderEntryView&)>& visit);

// Nothing when this process may list and enter the folder a handle holds; else why not.
Status folderAccess(const FolderHandle& folder);

// How many blocks the calling thread has read from block devices so far, where the system
// counts them: a read that took long without one was slowed by something else than the
// disk. Nothing where the system doesn't tell.
std::optional<std::uint64_t> blocksReadByThisThread();

// Whether the folder lies on a block device, where the reads of blocksReadByThisThread()
// are counted; false for network and FUSE file systems, tmpfs, and wherever the device
// number names no device (btrfs among them).
bool onBlockDevice(const FolderHandle& folder);

// A folder the user named: links on its way are followed.
Result<FolderHandle> openFolder(const std::string& path);

// The subfolder `name` of `parent`; a link of that name is refused, never followed.
Result<FolderHandle> openSubfolder(const FolderHandle& parent, const std::string& name);

// How many files this process may hold open at once.
std::size_t openFilesLimit();

// The folder above `child` again, found as "..", or else by `path`, and accepted only when
// it still is the folder `expected`: a walk climbing back never lands anywhere else.
Result<FolderHandle> openParent(const FolderHandle& child, const std::string& path,
                                FileId expected);

// Creates the subfolder `name` of `parent` with the permission bits `permissions`, as far
// as the umask lets them.
Status createSubfolder(const FolderHandle& parent, const std::string& name, unsigned permissions);

// Gives the folder the permission bits `mode & 0777`. A file system without permission
// bits (FAT, exFAT) keeps what it has, and that is no failure.
Status setPermissions(const FolderHandle& folder, unsigned mode);

// Removes the file `name` of the folder.
Status removeFile(const FolderHandle& folder, CStringView name);

// What the removal of a folder tree took away: its files and links, and their bytes.
struct RemovedTree {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// Removes the subfolder `name` of `parent` and everything in it, counting into `removed`
// what it took. A link is removed, never followed; the removal goes on past what it can't
// remove, and gives the first such failure.
Status removeTree(const FolderHandle& parent, const std::string& name, RemovedTree& removed);

// The name of a temporary file that this copy alone uses: a hidden name that no ordinary
// file has, with this machine, this process and a random part in it.
std::string temporaryName();

// True when `name` is exactly a temporary name of a morvex process on this machine that
// has ended: only such a file may be removed as a leftover. Files named like it by anyone
// else, or by a process still running, or on another machine, are never touched.
bool isLeftoverName(std::string_view name);

// True when path is a folder; a link to a folder is not one.
bool isFolder(const std::string& path);

// True when path (following links) is a folder this process may enter.
bool canEnterFolder(const std::string& path);

// Nothing when path (following links) is a folder this process may list and enter; else
// the reason why not.
Status folderAccess(const std::string& path);

// The identity of the folder path leads to, following links.
Result<FileId> folderId(const std::string& path);

// Creates path and every missing folder above it.
Status createFolders(const std::string& path);

enum class Overwrite { No, Yes };

// Where a copy that replaces a file keeps the file it replaces, when `folder` is set: the
// folder it gives (made when first asked for) gets the file under its own name, and `kept`
// is told its size once the copy holds the name.
struct KeepReplaced {
    std::function<Result<std::shared_ptr<const FolderHandle>>()> folder;
    std::function<void(std::uint64_t bytes)> kept;
};

// What a long copy looks at between its pieces: a request to stop (set by a signal handler
// or another thread) and whom to tell how far it got; and what becomes of the file it
// replaces.
struct CopyControl {
    const std::atomic<bool>* stop = nullptr;
    std::function<void(std::uint64_t bytesSoFar)> advanced;
    KeepReplaced keep{};
};

// The error of a copy abandoned because a stop was asked for.
bool isStopped(const SysError& error);

// Copies the file `name` of `from` (contents, modification time, permission bits less the
// set-user-ID and set-group-ID bits where the copy's owner or group differs) or a link (as
// a link with the same link text) to the same name in `to`. The copy is written to an
// unnamed file where the file system has them, else to a temporaryName(), and given its
// name only once it is whole; a copy cut short, stopped, or of a source that changed size
// or time meanwhile fails and leaves nothing behind. With Overwrite::No the last step
// refuses to replace anything, even a file that appeared while the copy was written. With
// Overwrite::Yes and `control.keep` set, the file replaced is first given a second name in
// the folder it names (hard links), or, where the file system has none (FAT, exFAT), moved
// there just before the copy takes its name; one that can't be kept fails the copy
// (Cause::VersionNotKept) and stays under its name, as it does when the copy fails after.
// Returns the number of bytes copied.
Result<std::uint64_t> copyFile(const FolderHandle& from, CStringView name, const FolderHandle& to,
                               Overwrite overwrite, const CopyControl& control = {});

// The same, for a source and a target given as paths; the two folders are opened as the
// user named them.
Result<std::uint64_t> copyFile(const std::string& source, const std::string& target,
                               Overwrite overwrite, const CopyControl& control = {});

// The file systems a pass or "kopieren" wrote to, each remembered by one open folder on
// it, and flushed to disk at the end: what is reported done is on disk.
class WrittenFileSystems {
public:
    WrittenFileSystems() = default;
    ~WrittenFileSystems();
    WrittenFileSystems(const WrittenFileSystems&) = delete;
    WrittenFileSystems& operator=(const WrittenFileSystems&) = delete;

    void note(const FolderHandle& folder);
    // Flushes every file system noted and forgets them; one error for each that failed.
    std::vector<SysError> flush();

private:
    struct Noted {
        std::uint64_t device;
        std::intptr_t handle;
        std::string path;
    };
    std::vector<Noted> noted_;
};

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
