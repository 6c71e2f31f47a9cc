#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/platform/Drive.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PosixSupport.h"

namespace morvex::platform {

namespace {

// One line of /proc/self/mountinfo: a file system mounted somewhere.
struct Mount {
    std::string device;  // major:minor
    std::string mountPoint;
    std::string type;
    std::string source;
};

// The kernel writes a space, tab, newline or backslash in a path as \ and three octal digits.
std::string unescaped(const std::string& field) {
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) &&
            octal(field[i + 2]) && octal(field[i + 3])) {
            text.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                             (field[i + 3] - '0')));
            i += 3;
        } else {
            text.push_back(field[i]);
        }
    }
    return text;
}

std::vector<Mount> mounts() {
    std::vector<Mount> found;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, field;
        fields >> id >> parent >> device >> root >> mountPoint;
        while (fields >> field && field != "-") {
        }
        Mount mount{device, unescaped(mountPoint), "", ""};
        fields >> mount.type >> mount.source;
        mount.source = unescaped(mount.source);
        if (!mount.type.empty()) found.push_back(std::move(mount));
    }
    return found;
}

// The UUID udev found for the block device `device`, if any.
std::optional<std::string> uuidOf(dev_t device) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/disk/by-uuid", error)) {
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0 && S_ISBLK(st.st_mode) && st.st_rdev == device)
            return entry.path().filename().string();
    }
    return std::nullopt;
}

// The block device a file system is read from: its own device number, or, for one mounted
// through FUSE, the device its source names.
std::optional<std::string> uuidOf(dev_t device, const Mount& mount) {
    if (auto uuid = uuidOf(device)) return uuid;
    struct stat st {};
    if (::stat(mount.source.c_str(), &st) == 0 && S_ISBLK(st.st_mode)) return uuidOf(st.st_rdev);
    return std::nullopt;
}

std::string deviceText(dev_t device) {
    return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

constexpr long kMsdosMagic = 0x4d44;
constexpr long kExFatMagic = 0x2011BAB0;
constexpr long kFuseMagic = 0x65735546;

// A FUSE driver of FAT or exFAT, by the subtype the mount names ("fuse.fusefat").
bool fatSubtype(std::string_view type) {
    const auto dot = type.find('.');
    if (dot == std::string_view::npos) return false;
    const auto subtype = type.substr(dot + 1);
    return subtype == "fusefat" || subtype == "vfat" || subtype == "msdos" || subtype == "exfat" ||
           subtype == "fat";
}

// exfat-fuse names no subtype ("fuseblk"): the boot sector of the device it reads tells,
// where this process may read it. FAT12/16 name themselves at byte 54, FAT32 at 82.
bool fatBootSector(const std::string& device) {
    const posix::Fd fd(::open(device.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    char sector[512] = {};
    if (fd.get() < 0 || ::pread(fd.get(), sector, sizeof sector, 0) != sizeof sector) return false;
    const std::string_view text(sector, sizeof sector);
    return text.substr(3, 8) == "EXFAT   " || text.substr(54, 3) == "FAT" ||
           text.substr(82, 5) == "FAT32";
}

bool fuseKeepsLocalTime(dev_t device) {
    const std::string wanted = deviceText(device);
    for (const auto& mount : mounts()) {
        if (mount.device != wanted) continue;
        if (fatSubtype(mount.type)) return true;
        struct stat st {};
        if (mount.type.starts_with("fuseblk") && ::stat(mount.source.c_str(), &st) == 0 &&
            S_ISBLK(st.st_mode)) {
            return fatBootSector(mount.source);
        }
    }
    return false;
}

}  // namespace

bool keepsLocalTime(const FolderHandle& folder) {
    struct statfs fs {};
    struct stat st {};
    const int fd = posix::fdOf(folder);
    if (::fstatfs(fd, &fs) != 0 || ::fstat(fd, &st) != 0) return false;
    const auto type = static_cast<long>(fs.f_type);
    if (type == kMsdosMagic || type == kExFatMagic) return true;
    return type == kFuseMagic && fuseKeepsLocalTime(st.st_dev);
}

Result<Drive> driveOf(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return posix::lastError("stat", folder);
    const auto real = realPath(folder);
    if (!real) return real.error();
    const std::string device = deviceText(st.st_dev);
    // The mount the folder lies under: the deepest of those of its device (one file system
    // may be mounted in several places), or of any device where none is listed under the
    // folder's own, as for the subvolumes of btrfs.
    std::optional<Mount> found, deepest;
    for (auto& mount : mounts()) {
        const std::string& point = mount.mountPoint;
        const bool under = point == "/" || *real == point || real->starts_with(point + "/");
        if (!under) continue;
        auto& best = mount.device == device ? found : deepest;
        if (!best || point.size() >= best->mountPoint.size()) best = mount;
    }
    if (!found) found = std::move(deepest);
    if (!found) return SysError("mountinfo", folder, ENOENT);
    if (const auto uuid = uuidOf(st.st_dev, *found))
        return Drive{"uuid:" + *uuid, found->mountPoint + " (UUID " + *uuid + ")"};
    return Drive{"mount:" + found->type + ":" + found->source + ":" + found->mountPoint,
                 found->mountPoint + " (" + found->type + " " + found->source + ")"};
}

}  // namespace morvex::platform
