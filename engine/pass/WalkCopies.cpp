#include "engine/pass/WalkCopies.h"

#include <utility>

#include "engine/platform/Paths.h"

namespace morvex {

namespace {

// Copied in one piece, with no news of its progress between: such a copy may be made by
// another thread.
constexpr std::uint64_t kSmallFile = 1 << 20;

}  // namespace

WalkCopies::WalkCopies(WorkPool* pool, const std::atomic<bool>* stop, PassReport& report,
                       FolderPermissions& permissions, platform::WrittenFileSystems& written,
                       CopyVerification* verification)
    : stop_(stop),
      report_(report),
      permissions_(permissions),
      written_(written),
      verification_(verification),
      queue_(pool, stop) {}

void WalkCopies::copy(FolderLevel& level, CStringView name, platform::Overwrite overwrite,
                      platform::KeepReplaced keep) {
    if (copyAside(level, name, overwrite, keep)) return;
    // Every copy queued before this one is made and reported first.
    settle(true);
    const platform::CopyControl control{
        stop_, [this](std::uint64_t bytes) { report_.copyAdvanced(bytes); }, std::move(keep)};
    finish(level, name,
           platform::copyFile(level.sourceFolder, name, level.targetFolder, overwrite, control));
}

// Only a file the look-ahead found small goes to the queue.
bool WalkCopies::copyAside(FolderLevel& level, CStringView name, platform::Overwrite overwrite,
                           platform::KeepReplaced& keep) {
    if (!queue_.copies() || !level.looks) return false;
    const auto& source = level.looks->source;
    if (!source || source->kind != platform::EntryKind::File || source->size > kSmallFile) {
        return false;
    }
    if (queue_.full()) {
        queue_.waitForRoom();
        settle(false);
    }
    queue_.add(level.sourceFolder, level.targetFolder, std::string(name), overwrite,
               std::move(keep));
    queuedFor_.push_back(level.shared_from_this());
    ++level.queued;
    settle(false);
    return true;
}

void WalkCopies::settle(bool wait) {
    while (auto done = queue_.next(wait)) {
        const auto level = std::move(queuedFor_.front());
        queuedFor_.pop_front();
        --level->queued;
        finish(*level, done->name, done->copied);
        permissions_.copiesReported(++reported_);
    }
}

void WalkCopies::finish(FolderLevel& level, CStringView name,
                        const platform::Result<std::uint64_t>& copied) {
    if (!copied) {
        // A copy abandoned for a stop leaves nothing and is no failure: the next pass makes it.
        if (platform::isStopped(copied.error())) return report_.stopped();
        // Named by the side that failed: an unreadable source, or the target (or its
        // temporary file) that could not be written.
        const std::string from = platform::joinPath(level.sourceFolder.path(), name);
        return report_.failure(copied.error().path == from ? platform::joinPath(level.source, name)
                                                           : platform::joinPath(level.target, name),
                               FailureKind::CopyFailed, copied.error());
    }
    noteWrite(level);
    if (verification_) verification_->copied(level.source, level.target, name);
    report_.fileCopied(platform::joinPath(level.target, name), *copied);
}

void WalkCopies::noteWrite(FolderLevel& level) {
    if (level.written) return;
    written_.note(level.targetFolder);
    level.written = true;
}

}  // namespace morvex
