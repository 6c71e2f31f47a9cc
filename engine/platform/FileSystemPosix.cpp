// The POSIX implementation of the platform layer.

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PosixSupport.h"

namespace morvex::platform {

using posix::Fd;
using posix::infoOf;
using posix::kindOfMode;
using posix::lastError;

namespace {

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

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

SysError movedOrReplaced(std::string call, std::string path) {
    return SysError(std::move(call), std::move(path), ESTALE, Cause::FolderMovedOrReplaced);
}

bool SysError::alreadyExists() const {
    return code == EEXIST;
}

bool SysError::notRegularFile() const {
    return code == EINVAL;
}

bool SysError::tooLarge() const {
    return code == EFBIG;
}

namespace {

Status readEntries(DIR* dir, const std::string& folder,
                   const std::function<void(const FolderEntryView&)>& visit) {
    errno = 0;
    while (const dirent* d = ::readdir(dir)) {
        if (posix::isDotEntry(d->d_name)) continue;
        const auto kind = posix::listedKind(::dirfd(dir), d->d_name, d->d_type, folder);
        if (!kind) return kind.error();
        if (*kind) visit({d->d_name, **kind});
        errno = 0;
    }
    if (errno != 0) return lastError("readdir", folder);
    return std::nullopt;
}

}  // namespace

Status readFolder(const std::string& folder,
                  const std::function<void(const FolderEntryView&)>& visit) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return lastError("opendir", folder);
    return readEntries(dir.get(), folder, visit);
}

Result<EntryInfo> entryInfo(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return lastError("lstat", path);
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

Status folderAccess(const FolderHandle& folder) {
    // What the owner's bits grant is what the system grants the owner: no need to ask.
    static const uid_t self = ::geteuid();
    if (folder.info().owner == self && (folder.info().permissions & 0500) == 0500) {
        return std::nullopt;
    }
    if (::faccessat(static_cast<int>(folder.native()), ".", R_OK | X_OK, 0) != 0) {
        return lastError("access", folder.path());
    }
    return std::nullopt;
}

Result<FileId> folderId(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return lastError("stat", path);
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

Status createFolders(const std::string& path) {
    if (path.empty() || isRoot(path) || canEnterFolder(path)) return std::nullopt;
    if (auto status = createFolders(folderPart(path))) return status;
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return lastError("mkdir", path);
    return std::nullopt;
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
    const bool replaces = ::lstat(path.c_str(), &st) == 0;
    if (replaces) {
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
    const std::string temp = joinPath(folderPart(path), temporaryName());
    Status status;
    {
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        if (fd.get() < 0) return lastError("open", path);
        // The file keeps the bits it had, whatever the process's umask takes from a new one;
        // a file system without permission bits (a FAT stick) keeps what it has.
        if (replaces && ::fchmod(fd.get(), mode) != 0 && !posix::lacksPermissions(errno)) {
            status = lastError("fchmod", path);
        }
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

std::size_t openFilesLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    return limit.rlim_cur == RLIM_INFINITY ? std::numeric_limits<std::size_t>::max()
                                           : static_cast<std::size_t>(limit.rlim_cur);
}

std::string currentFolder() {
    std::unique_ptr<char, decltype(&::free)> cwd(::getcwd(nullptr, 0), &::free);
    return cwd ? std::string(cwd.get()) : std::string(1, kSeparator);
}

}  // namespace morvex::platform
