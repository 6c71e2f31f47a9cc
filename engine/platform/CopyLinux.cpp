// Copying one file or link on Linux (unnamed files, copy_file_range, renameat2, /proc):
// written where no one sees it half done, checked whole, and only then given its name.

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PosixSupport.h"

namespace morvex::platform {

using posix::Fd;
using posix::fdOf;
using posix::lastError;

namespace {

// How much a copy moves between two looks at a stop request.
constexpr std::size_t kPiece = 4 << 20;

// One side of a copy: the folder, the name in it, and the whole path for messages.
struct Place {
    int folder;
    CStringView name;
    std::string path;
};

bool stopAsked(const CopyControl& control) {
    return control.stop && control.stop->load(std::memory_order_relaxed);
}

bool kernelCopyRefused(int code) {
    return code == EXDEV || code == EINVAL || code == ENOSYS || code == EOPNOTSUPP ||
           code == EBADF || code == EPERM;
}

// One stretch of the source that holds data, [start, end); what lies between two stretches
// is a hole, which the copy leaves unwritten so that it stays a hole.
struct Stretch {
    std::uint64_t start;
    std::uint64_t end;
};

bool seekDataRefused(int code) {
    return code == EINVAL || code == EOPNOTSUPP || code == ENOSYS;
}

// The next stretch of data at or after `at`, below `size`. A file system that can't tell
// data from holes gives the rest of the file as one stretch; past the last data, an empty
// stretch at `size`.
Result<Stretch> nextData(int from, std::uint64_t at, std::uint64_t size, const Place& source) {
    const off_t data = ::lseek(from, static_cast<off_t>(at), SEEK_DATA);
    if (data < 0 && errno == ENXIO) return Stretch{size, size};
    if (data < 0 && seekDataRefused(errno)) return Stretch{at, size};
    if (data < 0) return lastError("lseek", source.path);
    const off_t hole = ::lseek(from, data, SEEK_HOLE);
    if (hole < 0) return lastError("lseek", source.path);
    const auto start = std::min(static_cast<std::uint64_t>(data), size);
    return Stretch{start, std::clamp(static_cast<std::uint64_t>(hole), start, size)};
}

// Copies one piece of at most `length` bytes at `offset`; 0 when the source ends there.
// copy_file_range lets the kernel copy (or share extents) without a trip through user
// space; pread/pwrite covers file systems that refuse it.
Result<std::uint64_t> copyPiece(int from, int to, std::uint64_t offset, std::uint64_t length,
                                bool& kernelCopy, const Place& source, const Place& target) {
    for (;;) {
        auto in = static_cast<off_t>(offset), out = static_cast<off_t>(offset);
        if (kernelCopy) {
            const ssize_t n = ::copy_file_range(from, &in, to, &out, length, 0);
            if (n >= 0) return static_cast<std::uint64_t>(n);
            if (errno == EINTR) continue;
            if (!kernelCopyRefused(errno)) return lastError("copy_file_range", target.path);
            kernelCopy = false;
        }
        char buffer[1 << 16];
        const ssize_t n = ::pread(from, buffer, std::min<std::uint64_t>(length, sizeof buffer), in);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError("pread", source.path);
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::pwrite(to, buffer + done, static_cast<size_t>(n - done), out + done);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return lastError("pwrite", target.path);
            done += w;
        }
        return static_cast<std::uint64_t>(n);
    }
}

// Gives the copy its full size when it ends in a hole. Some FAT drivers (fusefat) refuse to
// lengthen a file that way; a zero written as its last byte does it there.
Status endWithHole(int to, std::uint64_t size, const Place& target) {
    if (::ftruncate(to, static_cast<off_t>(size)) == 0) return std::nullopt;
    const char zero = 0;
    if (::pwrite(to, &zero, 1, static_cast<off_t>(size - 1)) == 1) return std::nullopt;
    return lastError("pwrite", target.path);
}

// Copies the data of the first `size` bytes, or less when the source ends sooner; `copied`
// tells how far it got, holes included. Holes are skipped, and a hole at the end is given
// its length by the size alone: a sparse file stays sparse. Whether the source grew or
// changed meanwhile, its size and time tell afterwards.
Status copyContents(int from, int to, const struct stat& st, const Place& source,
                    const Place& target, std::uint64_t& copied, const CopyControl& control) {
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // Only a file with fewer blocks than its size can hold a hole; any other is one stretch,
    // without asking where its data lies.
    const bool mayHaveHoles = static_cast<std::uint64_t>(st.st_blocks) * 512 < size;
    bool kernelCopy = true;
    std::uint64_t written = 0;
    while (copied < size) {
        auto stretch = mayHaveHoles ? nextData(from, copied, size, source)
                                    : Result<Stretch>(Stretch{copied, size});
        if (!stretch) return stretch.error();
        copied = stretch->start;
        while (copied < stretch->end) {
            if (stopAsked(control)) return SysError("copy", target.path, ECANCELED, Cause::Stopped);
            const auto length = std::min<std::uint64_t>(kPiece, stretch->end - copied);
            auto n = copyPiece(from, to, copied, length, kernelCopy, source, target);
            if (!n) return n.error();
            if (*n == 0) return std::nullopt;
            copied += *n;
            written = copied;
            if (control.advanced) control.advanced(copied);
        }
    }
    return written < size ? endWithHole(to, size, target) : std::nullopt;
}

// Gives the copy the source's permission bits, less a set-user-ID or set-group-ID bit that
// would make it run as someone its source did not: the copy belongs to whoever made it. A
// copy created with the bits it needs, as an unnamed one usually is, is left as it is.
Status setPermissions(int to, const struct stat& source, const Place& target) {
    struct stat own {};
    if (::fstat(to, &own) != 0) return lastError("fstat", target.path);
    mode_t mode = source.st_mode & 07777;
    if (own.st_uid != source.st_uid) mode &= ~S_ISUID;
    if (own.st_gid != source.st_gid) mode &= ~S_ISGID;
    if ((own.st_mode & 07777) == mode) return std::nullopt;
    if (::fchmod(to, mode) != 0 && !posix::lacksPermissions(errno)) {
        return lastError("fchmod", target.path);
    }
    return std::nullopt;
}

// Fills the open copy `to` from `from`, checks that it is whole and that the source stayed
// as it was, and gives it the source's permission bits and times.
Result<std::uint64_t> fillCopy(int from, const struct stat& st, int to, const Place& source,
                               const Place& target, const CopyControl& control) {
    std::uint64_t copied = 0;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (auto status = copyContents(from, to, st, source, target, copied, control)) {
        return *status;
    }
    struct stat after {};
    if (::fstat(from, &after) != 0) return lastError("fstat", source.path);
    if (copied != size || after.st_size != st.st_size ||
        after.st_mtim.tv_sec != st.st_mtim.tv_sec || after.st_mtim.tv_nsec != st.st_mtim.tv_nsec) {
        // Under its name with the source's time, such a copy would compare equal forever.
        return SysError("read", source.path, 0, Cause::FileChangedWhileCopied);
    }
    if (auto status = setPermissions(to, st, target)) return *status;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(to, times) != 0) return lastError("futimens", target.path);
    return copied;
}

// The file a copy is written to before it gets its name: unnamed where the file system
// allows, else under a temporaryName() of its own. An unnamed file can't be opened by anyone
// else, and is created with the source's permission bits (as far as the umask lets it); a
// named one stays private until it is whole.
struct TempFile {
    Fd fd;
    std::string name;
};

Result<TempFile> createTemp(const Place& target, const struct stat& source) {
    const mode_t mode = source.st_mode & 0777;
    TempFile temp{Fd(::openat(target.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)), {}};
    if (temp.fd.get() >= 0) return temp;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS) {
        return lastError("open", target.path);
    }
    for (int attempt = 0;; ++attempt) {
        temp.name = temporaryName();
        const int fd = ::openat(target.folder, temp.name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) return TempFile{Fd(fd), std::move(temp.name)};
        if (errno != EEXIST || attempt == 3) return lastError("open", target.path);
    }
}

// Gives an unnamed file a name in `folder`; never replaces anything.
Status linkUnnamed(int fd, int folder, CStringView name, const std::string& target) {
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return std::nullopt;
    // Older kernels let only privileged callers name a file by its descriptor alone; /proc
    // names it for everyone.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (errno != ENOENT ||
        ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return lastError("link", target);
    }
    return std::nullopt;
}

// Renames within one folder without replacing anything. Without RENAME_NOREPLACE a second
// name refuses to replace just as well; FAT and exFAT have neither, and there the target
// name is looked at just before the rename: a file that appears in between is replaced.
Status renameNoReplace(int folder, CStringView from, CStringView to, const std::string& target) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) {
        return std::nullopt;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return lastError("rename", target);
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
        ::unlinkat(folder, from.c_str(), 0);
        return std::nullopt;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) {
        return lastError("link", target);
    }
    struct stat st {};
    if (::fstatat(folder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        return SysError{"rename", target, EEXIST};
    }
    if (errno != ENOENT) return lastError("lstat", target);
    if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0)
        return lastError("rename", target);
    return std::nullopt;
}

// Gives the named temporary file `temp` the target's name.
Status renameTemp(const std::string& temp, const Place& target, Overwrite overwrite) {
    if (overwrite == Overwrite::No)
        return renameNoReplace(target.folder, temp, target.name, target.path);
    if (::renameat(target.folder, temp.c_str(), target.folder, target.name.c_str()) != 0) {
        return lastError("rename", target.path);
    }
    return std::nullopt;
}

// Gives the whole copy its name. An unnamed copy that replaces a file is named for the
// instant before the rename only.
Status placeCopy(TempFile& temp, const Place& target, Overwrite overwrite) {
    if (temp.name.empty()) {
        if (overwrite == Overwrite::No) {
            return linkUnnamed(temp.fd.get(), target.folder, target.name, target.path);
        }
        const std::string name = temporaryName();
        if (auto status = linkUnnamed(temp.fd.get(), target.folder, name, target.path)) {
            return status;
        }
        temp.name = name;
    }
    if (auto status = renameTemp(temp.name, target, overwrite)) return status;
    temp.name.clear();
    return std::nullopt;
}

bool hardLinksRefused(int code) {
    return code == EPERM || code == EOPNOTSUPP || code == ENOSYS || code == EMLINK;
}

// The file a copy is about to replace, as kept: in which folder, and whether it was moved
// there rather than given a second name. No folder: there was nothing to keep.
struct KeptFile {
    std::shared_ptr<const FolderHandle> folder;
    bool moved = false;
    std::uint64_t bytes = 0;
};

SysError notKept(SysError error) {
    error.cause = Cause::VersionNotKept;
    return error;
}

// Keeps the file under the target's name in the folder `keep` gives: a hard link, so that
// the name holds the old file until the copy is renamed over it; where the file system has
// none (FAT, exFAT), the file is moved, and the name stands empty until the copy takes it.
Result<KeptFile> keepReplaced(const Place& target, const KeepReplaced& keep) {
    struct stat st {};
    if (::fstatat(target.folder, target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return KeptFile{};
        return notKept(lastError("lstat", target.path));
    }
    // A folder under the name is never replaced: the rename refuses it.
    if (S_ISDIR(st.st_mode)) return KeptFile{};
    auto folder = keep.folder();
    if (!folder) return notKept(folder.error());
    const int into = fdOf(**folder);
    const std::string kept = joinPath((*folder)->path(), target.name);
    const auto bytes = static_cast<std::uint64_t>(st.st_size);
    if (::linkat(target.folder, target.name.c_str(), into, target.name.c_str(), 0) == 0)
        return KeptFile{*folder, false, bytes};
    if (!hardLinksRefused(errno)) return notKept(lastError("link", kept));
    struct stat there {};
    if (::fstatat(into, target.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
        return notKept(SysError{"rename", kept, EEXIST});
    if (::renameat(target.folder, target.name.c_str(), into, target.name.c_str()) != 0)
        return notKept(lastError("rename", kept));
    // Some FAT drivers (fusefat) give a file the current time when it is renamed.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(into, target.name.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return KeptFile{*folder, true, bytes};
}

// The copy could not take the name: the old file has it again, and is no version.
void giveBack(const KeptFile& kept, const Place& target) {
    if (!kept.folder) return;
    const int from = fdOf(*kept.folder);
    if (kept.moved) {
        ::renameat(from, target.name.c_str(), target.folder, target.name.c_str());
    } else {
        ::unlinkat(from, target.name.c_str(), 0);
    }
}

// Gives the copy its name through `place`; a file it replaces is kept first where that is
// asked for.
template <class Placing>
Status placeKeeping(const Place& target, Overwrite overwrite, const KeepReplaced& keep,
                    const Placing& place) {
    if (overwrite == Overwrite::No || !keep.folder) return place();
    auto kept = keepReplaced(target, keep);
    if (!kept) return kept.error();
    if (auto status = place()) {
        giveBack(*kept, target);
        return status;
    }
    if (kept->folder && keep.kept) keep.kept(kept->bytes);
    return std::nullopt;
}

// Some FAT drivers (fusefat) give a file the current time when it is renamed: the source's
// time is set again on the name the copy now has, or the next pass would take the copy for
// newer than its source and never update it.
Status keepTime(const struct stat& st, const Place& target) {
    struct stat now {};
    if (::fstatat(target.folder, target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError("lstat", target.path);
    }
    if (now.st_mtim.tv_sec == st.st_mtim.tv_sec && now.st_mtim.tv_nsec == st.st_mtim.tv_nsec) {
        return std::nullopt;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(target.folder, target.name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError("utimensat", target.path);
    }
    return std::nullopt;
}

Result<std::uint64_t> copyRegular(int from, const struct stat& st, const Place& source,
                                  const Place& target, Overwrite overwrite,
                                  const CopyControl& control) {
    auto temp = createTemp(target, st);
    if (!temp) return temp.error();
    auto copied = fillCopy(from, st, temp->fd.get(), source, target, control);
    Status status;
    if (!copied) status = copied.error();
    if (!status && !temp->name.empty() && temp->fd.close() != 0) {
        status = lastError("close", target.path);
    }
    const bool unnamed = temp->name.empty();
    if (!status) {
        status = placeKeeping(target, overwrite, control.keep,
                              [&] { return placeCopy(*temp, target, overwrite); });
    }
    if (status && !temp->name.empty()) ::unlinkat(target.folder, temp->name.c_str(), 0);
    if (!status && !unnamed) status = keepTime(st, target);
    if (!status && temp->fd.get() >= 0 && temp->fd.close() != 0) {
        status = lastError("close", target.path);
        if (unnamed && overwrite == Overwrite::No)
            ::unlinkat(target.folder, target.name.c_str(), 0);
    }
    if (status) return *status;
    return copied;
}

Result<std::uint64_t> copyLink(const Place& source, const Place& target, Overwrite overwrite,
                               const KeepReplaced& keep) {
    struct stat st {};
    if (::fstatat(source.folder, source.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError("lstat", source.path);
    }
    std::string text(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
    const ssize_t n = ::readlinkat(source.folder, source.name.c_str(), text.data(), text.size());
    if (n < 0) return lastError("readlink", source.path);
    text.resize(static_cast<size_t>(n));
    const std::string temp = temporaryName();
    if (::symlinkat(text.c_str(), target.folder, temp.c_str()) != 0) {
        return lastError("symlink", target.path);
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    Status status;
    if (::utimensat(target.folder, temp.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        status = lastError("utimensat", target.path);
    }
    if (!status) {
        status = placeKeeping(target, overwrite, keep,
                              [&] { return renameTemp(temp, target, overwrite); });
    }
    if (!status) return static_cast<std::uint64_t>(n);
    ::unlinkat(target.folder, temp.c_str(), 0);
    return *status;
}

Result<std::uint64_t> copyEntry(const Place& source, const Place& target, Overwrite overwrite,
                                const CopyControl& control) {
    // O_NOFOLLOW refuses a link (ELOOP), which is copied as a link. Opened without blocking,
    // so that a FIFO put in the file's place fails here rather than hang the pass; a regular
    // file reads the same with the flag as without it (open(2)).
    Fd from(::openat(source.folder, source.name.c_str(),
                     O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (from.get() < 0 && errno == ELOOP) return copyLink(source, target, overwrite, control.keep);
    if (from.get() < 0) return lastError("open", source.path);
    struct stat st {};
    if (::fstat(from.get(), &st) != 0) return lastError("fstat", source.path);
    if (!S_ISREG(st.st_mode)) return SysError{"open", source.path, EINVAL};
    return copyRegular(from.get(), st, source, target, overwrite, control);
}

}  // namespace

bool isStopped(const SysError& error) {
    return error.cause == Cause::Stopped;
}

Result<std::uint64_t> copyFile(const FolderHandle& from, CStringView name, const FolderHandle& to,
                               Overwrite overwrite, const CopyControl& control) {
    return copyEntry({fdOf(from), name, joinPath(from.path(), name)},
                     {fdOf(to), name, joinPath(to.path(), name)}, overwrite, control);
}

Result<std::uint64_t> copyFile(const std::string& source, const std::string& target,
                               Overwrite overwrite, const CopyControl& control) {
    auto from = openFolder(folderPart(source));
    if (!from) return from.error();
    auto to = openFolder(folderPart(target));
    if (!to) return to.error();
    const std::string sourceName(fileNamePart(source)), targetName(fileNamePart(target));
    return copyEntry({fdOf(*from), sourceName, source}, {fdOf(*to), targetName, target}, overwrite,
                     control);
}

}  // namespace morvex::platform
