// The calls of the platform layer that only Linux has: getdents64, syncfs, a thread's own
// usage and /proc. The
// rest of the POSIX layer builds on any POSIX system; the copies are in CopyLinux.cpp.

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/PosixSupport.h"

namespace morvex::platform {

using posix::Fd;
using posix::fdOf;
using posix::lastError;

namespace {

// Hands each entry getdents64 gives of the open folder `dir`, "." and ".." left out, to
// `visit`; false when reading failed, with errno set.
template <class Visit>
bool forEachEntry(int dir, Visit visit) {
    alignas(dirent64) char buffer[32 << 10];
    ssize_t n;
    while ((n = ::getdents64(dir, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto* d = reinterpret_cast<const dirent64*>(buffer + at);
            at += d->d_reclen;
            if (!posix::isDotEntry(d->d_name)) visit(*d);
        }
    }
    return n == 0;
}

}  // namespace

ReadAhead readAhead(const std::string& folder) {
    // Files made together have their records side by side, and the system reads records in
    // blocks of hundreds: a look at every so many entries brings in the rest.
    constexpr unsigned kLookEvery = 64;
    ReadAhead read;
    const Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) return read;
    forEachEntry(dir.get(), [&](const dirent64& d) {
        // A file system that doesn't tell kinds in its listing is asked for each entry.
        const bool look = read.entries++ % kLookEvery == 0 || d.d_type == DT_UNKNOWN;
        struct stat st {};
        const bool looked = look && ::fstatat(dir.get(), d.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (d.d_type == DT_DIR || (d.d_type == DT_UNKNOWN && looked && S_ISDIR(st.st_mode))) {
            read.subfolders.emplace_back(d.d_name);
        }
    });
    return read;
}

// getdents64 on the handle's own descriptor: its position moves, but nothing else reads
// through it, and the other calls on the handle name their entry. A handle listed before is
// rewound first.
Status readFolder(const FolderHandle& folder,
                  const std::function<void(const FolderEntryView&)>& visit) {
    const int dir = fdOf(folder);
    if (folder.listed() && ::lseek(dir, 0, SEEK_SET) != 0)
        return lastError("readdir", folder.path());
    folder.markListed();
    Status failed;
    const bool read = forEachEntry(dir, [&](const dirent64& d) {
        if (failed) return;
        const auto kind = posix::listedKind(dir, d.d_name, d.d_type, folder.path());
        if (!kind) {
            failed = kind.error();
        } else if (*kind) {
            visit({d.d_name, **kind});
        }
    });
    if (!read) return lastError("readdir", folder.path());
    return failed;
}

std::optional<std::uint64_t> blocksReadByThisThread() {
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(usage.ru_inblock);
}

// Network, FUSE and memory file systems, and btrfs, have device numbers of major 0.
bool onBlockDevice(const FolderHandle& folder) {
    return major(static_cast<dev_t>(folder.info().id.device)) != 0;
}

std::string executablePath() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) return {};
    path.resize(static_cast<size_t>(n));
    return path;
}

WrittenFileSystems::~WrittenFileSystems() {
    for (const auto& n : noted_) {
        if (n.handle >= 0) ::close(static_cast<int>(n.handle));
    }
}

void WrittenFileSystems::note(const FolderHandle& folder) {
    const auto device = folder.info().id.device;
    for (const auto& n : noted_) {
        if (n.device == device) return;
    }
    // Without a descriptor to spare, the folder is opened again by its path to flush it.
    noted_.push_back({device, ::fcntl(fdOf(folder), F_DUPFD_CLOEXEC, 0), folder.path()});
}

std::vector<SysError> WrittenFileSystems::flush() {
    std::vector<SysError> errors;
    for (const auto& n : noted_) {
        posix::Fd fd(n.handle >= 0 ? static_cast<int>(n.handle)
                                   : ::open(n.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.get() < 0 || ::syncfs(fd.get()) != 0) errors.push_back(lastError("syncfs", n.path));
    }
    noted_.clear();
    return errors;
}

}  // namespace morvex::platform
