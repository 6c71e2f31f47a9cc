// Reading contents on POSIX systems: posix_fadvise drops the pages of a flushed file, so that
// the read that follows comes from the disk.

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/platform/Contents.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PosixSupport.h"

namespace morvex::platform {

using posix::Fd;
using posix::fdOf;
using posix::lastError;

namespace {

// Large enough that a read costs little beside the disk, small enough to keep one per
// thread.
constexpr std::size_t kPiece = 1 << 20;

char* pieceBuffer() {
    thread_local const std::unique_ptr<char[]> buffer(new char[kPiece]);
    return buffer.get();
}

Status readLinkText(int folder, const char* name, const std::string& path, const TakePiece& take) {
    char text[PATH_MAX];
    const ssize_t n = ::readlinkat(folder, name, text, sizeof text);
    if (n < 0) return lastError("readlink", path);
    take(text, static_cast<std::size_t>(n));
    return std::nullopt;
}

// Reads up to the size the file had when opened: the read that would find its end is saved,
// one call in three for a small file. A file written meanwhile has a new time, which the
// next pass sees.
Status readOpenFile(int fd, std::uint64_t size, ReadFrom from, const std::atomic<bool>* stop,
                    const std::string& path, const TakePiece& take) {
    // The flush before made every page clean: each can be dropped.
    if (from == ReadFrom::Disk) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    char* buffer = pieceBuffer();
    for (std::uint64_t done = 0; done < size;) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            return SysError("read", path, ECANCELED, Cause::Stopped);
        }
        const ssize_t n = ::read(fd, buffer, kPiece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError("read", path);
        if (n == 0) return std::nullopt;
        take(buffer, static_cast<std::size_t>(n));
        done += static_cast<std::uint64_t>(n);
    }
    return std::nullopt;
}

Status readAt(int folder, const char* name, const std::string& path, ReadFrom from,
              const std::atomic<bool>* stop, const TakePiece& take) {
    // Without blocking, so that a FIFO put in the file's place fails here rather than hang.
    Fd file(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.get() < 0 && errno == ELOOP) return readLinkText(folder, name, path, take);
    if (file.get() < 0) return lastError("open", path);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) return lastError("fstat", path);
    if (!S_ISREG(st.st_mode)) return SysError{"open", path, EINVAL};
    return readOpenFile(file.get(), static_cast<std::uint64_t>(st.st_size), from, stop, path, take);
}

}  // namespace

Status readContents(const FolderHandle& folder, CStringView name, ReadFrom from,
                    const std::atomic<bool>* stop, const TakePiece& take) {
    return readAt(fdOf(folder), name.c_str(), joinPath(folder.path(), name), from, stop, take);
}

Status readContents(const std::string& path, ReadFrom from, const std::atomic<bool>* stop,
                    const TakePiece& take) {
    return readAt(AT_FDCWD, path.c_str(), path, from, stop, take);
}

Status setModifiedTime(const std::string& path, FileTime time) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time.seconds, time.nanoseconds}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError("utimensat", path);
    }
    return std::nullopt;
}

}  // namespace morvex::platform
