#pragma once
// Which drive a folder lies on. A backup onto a USB drive that is not plugged in finds its
// mount point a plain folder on the system disk, and would fill that disk instead: the
// drive a job's target lay on at its last backup is kept and compared before the next.

#include <string>

#include "engine/platform/SysError.h"

namespace morvex::platform {

struct Drive {
    // The same for one file system at every mount, whatever its mount point or device
    // name today: its UUID where it has one (the volume GUID and serial number on
    // Windows), else its type, source and mount point.
    std::string id;
    // How the person knows it: where it is mounted, and what it is.
    std::string shown;
    friend bool operator==(const Drive&, const Drive&) = default;
};

// The drive `folder` (links followed) lies on.
Result<Drive> driveOf(const std::string& folder);

class FolderHandle;

// True when the file system of the folder stores local time without a time zone (FAT,
// exFAT, also mounted through FUSE): its times move by an hour against their sources' at
// each change of daylight saving time. False when it can't be told.
bool keepsLocalTime(const FolderHandle& folder);

}  // namespace morvex::platform
