// The POSIX implementation of the platform layer.

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex::platform {

namespace {

SysError lastError(const char* call, const std::string& path) {
    return {call, path, errno};
}

EntryKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISLNK(mode)) return EntryKind::Link;
    return EntryKind::Other;
}

EntryInfo infoOf(const struct stat& st) {
    return EntryInfo{
        kindOfMode(st.st_mode),
        {st.st_mtim.tv_sec, static_cast<std::int32_t>(st.st_mtim.tv_nsec)},
        static_cast<std::uint64_t>(st.st_size),
        {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}};
}

// Closes a file descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, so that a failing close (a full disk on NFS) can be reported.
    int close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

Status copyContents(int from, int to, const std::string& source, const std::string& target,
                    std::uint64_t& copied) {
    // copy_file_range lets the kernel copy (or share extents) without a trip through user
    // space; plain read/write covers file systems that refuse it.
    bool kernelCopy = true;
    for (;;) {
        if (kernelCopy) {
            const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
            if (n > 0) {
                copied += static_cast<std::uint64_t>(n);
                continue;
            }
            if (n == 0) return std::nullopt;
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
                errno != EBADF && errno != EPERM) {
                return lastError("copy_file_range", target);
            }
            if (copied != 0 && ::lseek(from, static_cast<off_t>(copied), SEEK_SET) < 0) {
                return lastError("lseek", source);
            }
            kernelCopy = false;
        }
        char buffer[1 << 16];
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0) return std::nullopt;
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError("read", source);
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return lastError("write", target);
            }
            done += w;
        }
        copied += static_cast<std::uint64_t>(n);
    }
}

// Fills `to` from the open regular file `from` and gives it the source's permission bits
// and times.
Result<std::uint64_t> fillCopy(int from, const struct stat& st, const Fd& to,
                               const std::string& source, const std::string& target) {
    std::uint64_t copied = 0;
    Status status = copyContents(from, to.get(), source, target, copied);
    if (!status && ::fchmod(to.get(), st.st_mode & 07777) != 0) {
        status = lastError("fchmod", target);
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (!status && ::futimens(to.get(), times) != 0) status = lastError("futimens", target);
    if (status) return *status;
    return copied;
}

// Writes the open regular file `from` to the named file `temp`.
Result<std::uint64_t> writeFileCopy(int from, const struct stat& st, const std::string& source,
                                    const std::string& temp) {
    // Owner read/write while writing, whatever the source's bits; they are set at the end.
    Fd to(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (to.get() < 0) return lastError("open", temp);
    auto copied = fillCopy(from, st, to, source, temp);
    if (to.close() != 0 && copied.ok()) return lastError("close", temp);
    return copied;
}

// A copy that no one can see half written: an unnamed file in the target's folder, given
// the target's name only once it is whole. Naming it never replaces an existing file, and
// a copy cut short leaves nothing behind. Nothing when the file system has no unnamed files.
std::optional<Result<std::uint64_t>> copyToUnnamed(int from, const struct stat& st,
                                                   const std::string& source,
                                                   const std::string& target) {
    Fd to(::open(folderPart(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (to.get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR) return std::nullopt;
        return Result<std::uint64_t>(lastError("open", target));
    }
    auto copied = fillCopy(from, st, to, source, target);
    if (!copied) return copied;
    if (::linkat(to.get(), "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) != 0) {
        // Older kernels let only privileged callers name a file by its descriptor alone;
        // /proc names it for everyone.
        const std::string self = "/proc/self/fd/" + std::to_string(to.get());
        if (errno != ENOENT ||
            ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            return Result<std::uint64_t>(lastError("link", target));
        }
    }
    if (to.close() != 0) {
        const SysError error = lastError("close", target);
        ::unlink(target.c_str());
        return Result<std::uint64_t>(error);
    }
    return copied;
}

Result<std::uint64_t> writeLinkCopy(const std::string& source, const std::string& temp) {
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0) return lastError("lstat", source);
    std::string text(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
    const ssize_t n = ::readlink(source.c_str(), text.data(), text.size());
    if (n < 0) return lastError("readlink", source);
    text.resize(static_cast<size_t>(n));
    if (::symlink(text.c_str(), temp.c_str()) != 0) return lastError("symlink", temp);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(AT_FDCWD, temp.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError("utimensat", temp);
    }
    return static_cast<std::uint64_t>(n);
}

// Renames without replacing an existing target. Falls back to link-and-unlink on file
// systems without RENAME_NOREPLACE; that works for files, and a link is then reported.
Status renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return std::nullopt;
    }
    if (errno != EINVAL && errno != ENOSYS) return lastError("rename", to);
    if (::link(from.c_str(), to.c_str()) != 0) return lastError("link", to);
    ::unlink(from.c_str());
    return std::nullopt;
}

}  // namespace

std::string SysError::reason() const {
    char buffer[256];
    // GNU strerror_r returns the text, which need not be in `buffer`.
    return ::strerror_r(code, buffer, sizeof buffer);
}

std::string caseFolded(std::string_view name) {
    return std::string(name);
}

bool SysError::notFound() const {
    return code == ENOENT;
}

Result<std::vector<FolderEntry>> readFolder(const std::string& folder) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return lastError("opendir", folder);
    std::vector<FolderEntry> entries;
    errno = 0;
    while (const dirent* d = ::readdir(dir.get())) {
        const char* name = d->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        EntryKind kind;
        switch (d->d_type) {
            case DT_REG:
                kind = EntryKind::File;
                break;
            case DT_DIR:
                kind = EntryKind::Folder;
                break;
            case DT_LNK:
                kind = EntryKind::Link;
                break;
            case DT_UNKNOWN: {
                struct stat st {};
                if (::fstatat(::dirfd(dir.get()), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                    // An entry that can't be looked at is not left out without a word.
                    if (errno != ENOENT) return lastError("lstat", joinPath(folder, name));
                    errno = 0;
                    continue;  // gone since readdir named it
                }
                kind = kindOfMode(st.st_mode);
                break;
            }
            default:
                kind = EntryKind::Other;
                break;
        }
        entries.push_back({name, kind, false});
        errno = 0;
    }
    if (errno != 0) return lastError("readdir", folder);
    return entries;
}

Result<EntryInfo> entryInfo(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return lastError("lstat", path);
    return infoOf(st);
}

OpenFolder::OpenFolder(const std::string& path)
    : path_(path), handle_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::~OpenFolder() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

Result<EntryInfo> OpenFolder::entryInfo(const std::string& name) const {
    if (handle_ < 0) return platform::entryInfo(joinPath(path_, name));
    struct stat st {};
    if (::fstatat(static_cast<int>(handle_), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError("lstat", joinPath(path_, name));
    }
    return infoOf(st);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool canEnterFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

Status folderAccess(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return lastError("stat", path);
    if (!S_ISDIR(st.st_mode)) return SysError{"opendir", path, ENOTDIR};
    if (::access(path.c_str(), R_OK | X_OK) != 0) return lastError("access", path);
    return std::nullopt;
}

Result<FileId> folderId(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return lastError("stat", path);
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

Status createFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0) return lastError("mkdir", path);
    return std::nullopt;
}

Status createFolders(const std::string& path) {
    if (path.empty() || isRoot(path) || canEnterFolder(path)) return std::nullopt;
    if (auto status = createFolders(folderPart(path))) return status;
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return lastError("mkdir", path);
    return std::nullopt;
}

std::string partialCopyPath(const std::string& target) {
    // A hidden name beside the target, cut so that it stays within NAME_MAX.
    const auto name = fileNamePart(target);
    const auto keep = std::min(name.size(), NAME_MAX - 1 - kPartialCopySuffix.size());
    std::string path = folderPart(target);
    if (!isRoot(path)) path.push_back(kSeparator);
    path.append(".").append(name.substr(0, keep)).append(kPartialCopySuffix);
    return path;
}

bool isPartialCopyName(std::string_view name) {
    return name.size() > kPartialCopySuffix.size() && name.front() == '.' &&
           name.ends_with(kPartialCopySuffix);
}

Result<std::uint64_t> copyFile(const std::string& source, const std::string& target,
                               Overwrite overwrite) {
    // O_NOFOLLOW refuses a link (ELOOP), which is copied as a link. Opened without blocking,
    // so that a FIFO put in the file's place fails here rather than hang the pass; a regular
    // file is then read as usual.
    Fd from(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (from.get() < 0 && errno != ELOOP) return lastError("open", source);
    const bool isLink = from.get() < 0;
    struct stat st {};
    if (!isLink) {
        if (::fstat(from.get(), &st) != 0) return lastError("fstat", source);
        if (!S_ISREG(st.st_mode)) return SysError{"open", source, EINVAL};
        if (::fcntl(from.get(), F_SETFL, O_RDONLY) != 0) return lastError("fcntl", source);
    }
    if (!isLink && overwrite == Overwrite::No) {
        if (auto copied = copyToUnnamed(from.get(), st, source, target)) return *copied;
    }
    const std::string temp = partialCopyPath(target);
    ::unlink(temp.c_str());  // a leftover of an interrupted copy
    auto written =
        isLink ? writeLinkCopy(source, temp) : writeFileCopy(from.get(), st, source, temp);
    if (written.ok()) {
        Status renamed;
        if (overwrite == Overwrite::No) {
            renamed = renameNoReplace(temp, target);
        } else if (::rename(temp.c_str(), target.c_str()) != 0) {
            renamed = lastError("rename", target);
        }
        if (!renamed) return written;
        written = *renamed;
    }
    ::unlink(temp.c_str());
    return written;
}

Status removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return lastError("unlink", path);
    return std::nullopt;
}

Result<std::string> readFile(const std::string& path) {
    // Without blocking, so that a FIFO in the file's place fails here instead of waiting for
    // a writer forever; and regular files only, so that a link to a device is never read.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return lastError("open", path);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return lastError("fstat", path);
    if (!S_ISREG(st.st_mode)) return SysError{"open", path, EINVAL};
    if (static_cast<std::uint64_t>(st.st_size) > kMostFileBytes) {
        return SysError{"open", path, EFBIG};
    }
    std::string contents;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) return contents;
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError("read", path);
        }
        contents.append(buffer, static_cast<size_t>(n));
        // A file that keeps growing while it is read.
        if (contents.size() > kMostFileBytes) return SysError{"read", path, EFBIG};
    }
}

Status writeFileAtomic(const std::string& wanted, std::string_view contents) {
    // A file the user made read-only stays unwritten, as an in-place write would; a link
    // keeps pointing where it did, and the file it names is replaced.
    std::string path = wanted;
    mode_t mode = 0644;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr),
                                                          &::free);
            if (real) path = real.get();
            if (::stat(path.c_str(), &st) != 0) st.st_mode = S_IFREG | mode;
        }
        // A FIFO or a device in the file's place is no file of ours to replace.
        if (!S_ISREG(st.st_mode)) return SysError{"open", wanted, EINVAL};
        if (::access(path.c_str(), W_OK) != 0) return lastError("open", wanted);
        mode = st.st_mode & 07777;
    }
    const std::string temp = partialCopyPath(path);
    ::unlink(temp.c_str());
    Status status;
    {
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        if (fd.get() < 0) return lastError("open", path);
        for (size_t done = 0; done < contents.size() && !status;) {
            const ssize_t w = ::write(fd.get(), contents.data() + done, contents.size() - done);
            if (w < 0 && errno != EINTR) status = lastError("write", path);
            if (w > 0) done += static_cast<size_t>(w);
        }
        // The settings are small and precious: make them durable before they replace the old.
        if (!status && ::fsync(fd.get()) != 0) status = lastError("fsync", path);
        if (fd.close() != 0 && !status) status = lastError("close", path);
    }
    if (!status && ::rename(temp.c_str(), path.c_str()) != 0) status = lastError("rename", path);
    if (status) ::unlink(temp.c_str());
    return status;
}

Result<std::string> realPath(const std::string& path) {
    std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
    if (!real) return lastError("realpath", path);
    return std::string(real.get());
}

Result<std::string> resolveFolder(std::string_view text, std::string_view base) {
    std::string whole;
    if (text.empty() || text.front() != kSeparator) whole.append(base).push_back(kSeparator);
    whole.append(text);
    std::string folder(1, kSeparator);
    for (std::size_t at = 0; at <= whole.size();) {
        const auto cut = std::min(whole.find(kSeparator, at), whole.size());
        const std::string_view step(whole.data() + at, cut - at);
        at = cut + 1;
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            auto real = realPath(folder);
            if (!real) return real.error();
            folder = folderPart(*real);
            continue;
        }
        if (!isRoot(folder)) folder.push_back(kSeparator);
        folder.append(step);
    }
    return folder;
}

std::string executablePath() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return {};
    path.resize(static_cast<size_t>(n));
    return path;
}

std::string currentFolder() {
    std::unique_ptr<char, decltype(&::free)> cwd(::getcwd(nullptr, 0), &::free);
    return cwd ? std::string(cwd.get()) : std::string(1, kSeparator);
}

}  // namespace morvex::platform
