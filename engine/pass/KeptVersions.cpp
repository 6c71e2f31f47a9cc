/*
 * Makes the folders a backup's replaced files go into, on demand, and counts what was kept.
 * keeperFor() gives a copy two callbacks, one ending in folderFor(), the other in kept(). The
 * first folderFor() makes the run folder; later calls go down from its handle. One mutex guards
 * the handles and the counts, as copies run on several threads.
 */
#include "engine/pass/KeptVersions.h"

#include <utility>

#include "engine/pass/VersionNames.h"

namespace morvex {

namespace {

// Two backups into one target started in the same second: the later one takes the next
// free second's name.
constexpr int kMostRunNameTries = 60;

// The subfolder `name` of `parent`, made when it is missing; a link is never followed.
platform::Result<platform::FolderHandle> subfolder(const platform::FolderHandle& parent,
                                                   const std::string& name, unsigned permissions) {
    auto opened = platform::openSubfolder(parent, name);
    if (opened || !opened.error().notFound()) return opened;
    if (auto why = platform::createSubfolder(parent, name, permissions)) {
        // Another thread or process may have made it since the first open; the open below then
        // decides.
        if (!why->alreadyExists()) return *why;
    }
    return platform::openSubfolder(parent, name);
}

}  // namespace

KeptVersions::KeptVersions(std::string target, platform::FileId targetId, std::int64_t runStart)
    : target_(std::move(target)), targetId_(targetId), runStart_(runStart) {}

// Both callbacks hold `this`, so this object must outlive them.
platform::KeepReplaced KeptVersions::keeperFor(std::string relative) {
    return {[this, relative = std::move(relative)] { return folderFor(relative); },
            [this](std::uint64_t bytes) { kept(bytes); }};
}

VersionCounts KeptVersions::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

void KeptVersions::kept(std::uint64_t bytes) {
    std::lock_guard lock(mutex_);
    ++counts_.kept;
    counts_.keptBytes += bytes;
}

platform::Result<KeptVersions::Folder> KeptVersions::folderFor(const std::string& relative) {
    std::lock_guard lock(mutex_);
    // lastRelative_ starts as "", which is also the path of the top: without the test of last_, a
    // first call for "" would return a null handle.
    if (last_ && lastRelative_ == relative) return last_;
    if (!run_) {
        if (auto why = makeRunFolder()) return *why;
    }
    Folder folder = run_;
    // For "a/b" the rounds open "a" (at 0, end 1) and "b" (at 2, end 3), then at is 4 and the loop
    // ends. For "" it doesn't run, and the run folder itself is returned.
    for (std::size_t at = 0; at < relative.size();) {
        const auto end = std::min(relative.find('/', at), relative.size());
        auto next = subfolder(*folder, relative.substr(at, end - at), permissions_);
        if (!next) return next.error();
        folder = std::make_shared<const platform::FolderHandle>(std::move(*next));
        at = end + 1;
    }
    lastRelative_ = relative;
    last_ = folder;
    return folder;
}

// The target is opened anew by its path, and taken only when it still is the backup's.
platform::Status KeptVersions::makeRunFolder() {
    auto top = platform::openFolder(target_);
    if (!top) return top.error();
    if (top->info().id != targetId_) return platform::movedOrReplaced("open", target_);
    permissions_ = top->info().permissions & 0777;
    auto versions = subfolder(*top, std::string(kVersionsFolder), permissions_);
    if (!versions) return versions.error();
    for (int step = 0;; ++step) {
        const std::string name = runFolderName(runStart_ + step);
        const auto why = platform::createSubfolder(*versions, name, permissions_);
        // Unlike in subfolder(), a name already taken is no success here, so two runs don't share
        // a folder. Steps 0 to 59 are tried; a collision at step 59 returns its error, and run_
        // stays null, so the next folderFor() tries again.
        if (why && (!why->alreadyExists() || step + 1 == kMostRunNameTries)) return why;
        if (why) continue;
        auto run = platform::openSubfolder(*versions, name);
        if (!run) return run.error();
        run_ = std::make_shared<const platform::FolderHandle>(std::move(*run));
        return std::nullopt;
    }
}

}  // namespace morvex
