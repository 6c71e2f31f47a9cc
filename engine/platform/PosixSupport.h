#pragma once
// What the POSIX files of the platform layer share: an owned descriptor, errors from errno,
// and a stat turned into an EntryInfo.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex::platform::posix {

inline SysError lastError(const char* call, const std::string& path) {
    return {call, path, errno};
}

// The kind a listing's type byte tells; nothing for DT_UNKNOWN, where the entry itself must
// be looked at.
inline std::optional<EntryKind> kindOfType(unsigned char type) {
    switch (type) {
        case DT_REG:
            return EntryKind::File;
        case DT_DIR:
            return EntryKind::Folder;
        case DT_LNK:
            return EntryKind::Link;
        case DT_UNKNOWN:
            return std::nullopt;
        default:
            return EntryKind::Other;
    }
}

inline EntryKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISLNK(mode)) return EntryKind::Link;
    return EntryKind::Other;
}

inline bool isDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The kind of the entry `name` that a listing of the open folder `dir` (at `folder`) gave
// with type byte `type`, looked at where the byte doesn't tell: nothing when the entry went
// since it was listed, an error when it can't be looked at, for an entry is never left out
// without a word.
inline Result<std::optional<EntryKind>> listedKind(int dir, const char* name, unsigned char type,
                                                   const std::string& folder) {
    if (auto kind = kindOfType(type)) return kind;
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        return std::optional<EntryKind>(kindOfMode(st.st_mode));
    }
    if (errno == ENOENT) return std::optional<EntryKind>();
    return lastError("lstat", joinPath(folder, name));
}

inline EntryInfo infoOf(const struct stat& st) {
    return EntryInfo{kindOfMode(st.st_mode),
                     {st.st_mtim.tv_sec, static_cast<std::int32_t>(st.st_mtim.tv_nsec)},
                     static_cast<std::uint64_t>(st.st_size),
                     {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
                     static_cast<unsigned>(st.st_mode & 07777),
                     static_cast<std::uint32_t>(st.st_uid)};
}

// Closes a file descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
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

inline int fdOf(const FolderHandle& folder) {
    return static_cast<int>(folder.native());
}

// A file system that has no permission bits (FAT, exFAT through FUSE) answers a chmod
// with one of these.
inline bool lacksPermissions(int code) {
    return code == ENOSYS || code == EPERM || code == EOPNOTSUPP;
}

}  // namespace morvex::platform::posix
