// Open folders, temporary names and flushing for the POSIX platform layer.

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PosixSupport.h"

namespace morvex::platform {

using posix::fdOf;
using posix::lastError;

namespace {

// Opens, inspects, creates and empties folders through POSIX descriptors, and makes and recognises
// the names of temporary files. Nearly all calls go through the descriptor of an open folder with
// an entry name, so they still reach the right folder if it is renamed; the stored path mainly
// serves error texts. Each opened descriptor passes through one function that reads its identity
// and hands it to a FolderHandle, or closes it. Removing a tree is a recursion between two
// functions that share one count. The name maker and the leftover check depend on the same prefix,
// suffix and digit count and must change together.
Result<FolderHandle> adopt(int fd, const std::string& path) {
    if (fd < 0) return lastError("open", path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The error is taken before close(), which may overwrite errno.
        const SysError error = lastError("fstat", path);
        ::close(fd);
        return error;
    }
    return FolderHandle(fd, path, posix::infoOf(st));
}

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// What tells this machine's temporary names from another's that writes into the same
// target (a shared or network folder): eight hex digits of the host name.
std::string machineTag() {
    // One byte less than the buffer is offered, so the last zero stays and the loop below finds an
    // end even if the name is cut off.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char* c = host; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

// Worked out once per process, so names made early and checks made later agree even if the host is
// renamed in between.
const std::string& thisMachine() {
    static const std::string tag = machineTag();
    return tag;
}

constexpr std::string_view kTempPrefix = ".morvex-tmp-";
constexpr std::string_view kTempSuffix = ".part";
// 64 random bits at four bits a digit.
constexpr std::size_t kRandomDigits = 16;

bool allHex(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

// Resetting to -1 makes a second call harmless, as when the destructor follows an explicit close;
// a descriptor number closed twice could by then belong to another file.
void FolderHandle::close() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = -1;
}

// Describes a symbolic link itself, not what it points to.
Result<EntryInfo> FolderHandle::entryInfo(CStringView name) const {
    struct stat st {};
    if (::fstatat(fdOf(*this), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError("lstat", joinPath(path_, name));
    }
    return posix::infoOf(st);
}

Result<FolderHandle> openFolder(const std::string& path) {
    return adopt(::open(path.c_str(), kFolderFlags), path);
}

// O_NOFOLLOW makes the open fail if the name is a symbolic link, so a walk down the tree can't be
// led outside it.
Result<FolderHandle> openSubfolder(const FolderHandle& parent, const std::string& name) {
    return adopt(::openat(fdOf(parent), name.c_str(), kFolderFlags | O_NOFOLLOW),
                 joinPath(parent.path(), name));
}

// Tries ".." of the child first, then the path, and accepts a folder only if its id is the
// expected one. If the child was moved into another folder, ".." opens that folder, the id
// differs, and the path decides.
Result<FolderHandle> openParent(const FolderHandle& child, const std::string& path,
                                FileId expected) {
    auto up = adopt(::openat(fdOf(child), "..", kFolderFlags | O_NOFOLLOW), path);
    if (up && up->info().id == expected) return up;
    // Moved elsewhere meanwhile: the folder may still stand at its path.
    auto again = openFolder(path);
    if (again && again->info().id == expected) return again;
    // A folder that could not be opened at all (no descriptor left, say) says why.
    if (!up && !again && !again.error().notFound()) return again.error();
    return movedOrReplaced("open", path);
}

Status createSubfolder(const FolderHandle& parent, const std::string& name, unsigned permissions) {
    if (::mkdirat(fdOf(parent), name.c_str(), static_cast<mode_t>(permissions & 0777)) != 0) {
        return lastError("mkdir", joinPath(parent.path(), name));
    }
    return std::nullopt;
}

// A refusal that posix::lacksPermissions() recognises counts as success; any other failure is
// reported.
Status setPermissions(const FolderHandle& folder, unsigned mode) {
    if (::fchmod(fdOf(folder), static_cast<mode_t>(mode & 0777)) != 0 &&
        !posix::lacksPermissions(errno)) {
        return lastError("chmod", folder.path());
    }
    return std::nullopt;
}

Status removeFile(const FolderHandle& folder, CStringView name) {
    if (::unlinkat(fdOf(folder), name.c_str(), 0) != 0) {
        return lastError("unlink", joinPath(folder.path(), name));
    }
    return std::nullopt;
}

namespace {

Status removeCounted(const FolderHandle& folder, const std::string& name, RemovedTree& removed) {
    struct stat st {};
    // The size must be read before the unlink, while the name still exists. If that fails the file
    // is still removed and counted, only without its bytes.
    const bool known = ::fstatat(fdOf(folder), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (::unlinkat(fdOf(folder), name.c_str(), 0) != 0)
        return lastError("unlink", joinPath(folder.path(), name));
    ++removed.files;
    if (known) removed.bytes += static_cast<std::uint64_t>(st.st_size);
    return std::nullopt;
}

// Removes what the folder holds; its names are read whole first, since removing while
// reading may skip some.
Status emptyFolder(const FolderHandle& folder, RemovedTree& removed) {
    std::vector<std::pair<std::string, EntryKind>> entries;
    // A Status holds a value only on failure, so entering this branch means the listing failed and
    // nothing has been removed yet.
    if (auto why = readFolder(folder, [&](const FolderEntryView& entry) {
            entries.emplace_back(std::string(entry.name), entry.kind);
        })) {
        return why;
    }
    Status first;
    for (const auto& [name, kind] : entries) {
        // One entry that can't be removed doesn't stop the rest; the first error is kept and
        // returned at the end.
        auto status = kind == EntryKind::Folder ? removeTree(folder, name, removed)
                                                : removeCounted(folder, name, removed);
        if (status && !first) first = std::move(status);
    }
    return first;
}

}  // namespace

// Removes the folder and all below it, adding to the caller's count, which covers the files but
// not the folders. On failure the tree may be partly gone, and the count tells how much.
Status removeTree(const FolderHandle& parent, const std::string& name, RemovedTree& removed) {
    auto folder = openSubfolder(parent, name);
    if (!folder) return folder.error();
    Status first = emptyFolder(*folder, removed);
    folder->close();
    // The removal is tried even after an error inside, but its own error, often just "not empty",
    // doesn't replace the earlier one that explains it.
    if (::unlinkat(fdOf(parent), name.c_str(), AT_REMOVEDIR) != 0 && !first)
        first = lastError("rmdir", joinPath(parent.path(), name));
    return first;
}

std::string temporaryName() {
    std::uint64_t random = 0;
    // A short read counts as failure too; then process number, a counter and a stack address are
    // mixed instead.
    if (::getrandom(&random, sizeof random, 0) != sizeof random) {
        static std::uint64_t counter = 0;
        random = (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter ^
                 static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&random));
    }
    char digits[kRandomDigits + 1];
    // Zero padding keeps the length at 16 even for small numbers: 255 gives 00000000000000ff.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random));
    std::string name(kTempPrefix);
    name.append(thisMachine()).append("-").append(std::to_string(::getpid()));
    name.append("-").append(digits).append(kTempSuffix);
    return name;
}

// True only for a name made on this machine by a process that no longer exists. With the prefix,
// suffix and machine tag taken off, "4711-00000000000000ff" remains: the dash is at 4, and 21 - 4
// - 1 = 16 digits follow.
bool isLeftoverName(std::string_view name) {
    // .morvex-tmp-MACHINE-PID-RANDOM.part, every part exactly as temporaryName() writes it
    if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return false;
    name.remove_prefix(kTempPrefix.size());
    name.remove_suffix(kTempSuffix.size());
    const auto machine = name.substr(0, thisMachine().size() + 1);
    // A process number from another machine says nothing here, so its files are left alone.
    if (machine != thisMachine() + "-") return false;
    name.remove_prefix(machine.size());
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || name.size() - dash - 1 != kRandomDigits) return false;
    const auto pidText = name.substr(0, dash);
    // Refusing a leading zero also keeps out process 0, which kill() would take as the caller's
    // own process group.
    if (!allHex(name.substr(dash + 1)) || pidText.empty() || pidText.front() == '0') return false;
    pid_t pid = 0;
    const auto parsed = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    // Fails on a number too large for pid_t and on stray characters after the digits.
    if (parsed.ec != std::errc{} || parsed.ptr != pidText.data() + pidText.size()) return false;
    // A process of that number may be another program now: then the file stays too.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace morvex::platform
