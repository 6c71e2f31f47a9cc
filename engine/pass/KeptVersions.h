#pragma once
// Where one backup keeps the files it replaces: <target>/.morvex-versionen/<run>/<the path
// below the target>, the run folder named by the backup's start. Nothing of it is made
// before the first file is kept. The copies of the pool's threads keep through it too.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/pass/PassSummary.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

class KeptVersions {
public:
    // For a backup into `target`, the folder whose identity is `targetId`, that started at
    // `runStart` (seconds since the epoch).
    KeptVersions(std::string target, platform::FileId targetId, std::int64_t runStart);
    KeptVersions(const KeptVersions&) = delete;
    KeptVersions& operator=(const KeptVersions&) = delete;

    // What a copy into the target's folder `relative` (its path below the target, names
    // split by '/', "" at the top) is given to keep the file it replaces.
    platform::KeepReplaced keeperFor(std::string relative);

    // The files kept so far, and their bytes.
    VersionCounts counts() const;

private:
    using Folder = std::shared_ptr<const platform::FolderHandle>;

    platform::Result<Folder> folderFor(const std::string& relative);
    platform::Status makeRunFolder();
    void kept(std::uint64_t bytes);

    const std::string target_;
    const platform::FileId targetId_;
    const std::int64_t runStart_;
    mutable std::mutex mutex_;
    unsigned permissions_ = 0700;  // the target's own, once the run folder is made
    Folder run_;
    // The folder the last copy kept into: the copies of one folder come one after another.
    std::string lastRelative_;
    Folder last_;
    VersionCounts counts_;
};

}  // namespace morvex
