#pragma once
// The copies of one backup walk. Small files go to a queue whose threads copy them while the
// walk goes on; a large one the walk makes itself, telling how far it got. Either way each
// copy is reported in the order the walk asked for it, as if the walk had made every one
// itself: its failure, its count, and the permissions of the folders it was the last copy
// into.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/pass/CopyQueue.h"
#include "engine/pass/CopyVerification.h"
#include "engine/pass/FolderLevel.h"
#include "engine/pass/FolderPermissions.h"
#include "engine/pass/PassReport.h"

namespace morvex {

class WalkCopies {
public:
    // The threads of `pool` copy besides the walk; without, the walk copies every file itself.
    // Each copy made is noted for `verification`, where there is one.
    WalkCopies(WorkPool* pool, const std::atomic<bool>* stop, PassReport& report,
               FolderPermissions& permissions, platform::WrittenFileSystems& written,
               CopyVerification* verification);
    // No thread copies any more before the folders the queued copies go between close.
    ~WalkCopies() { queue_.end(); }
    WalkCopies(const WalkCopies&) = delete;
    WalkCopies& operator=(const WalkCopies&) = delete;

    // Copies the file `name` of the level's source folder into its target folder; what it
    // replaces is kept through `keep`, where that is set.
    void copy(FolderLevel& level, CStringView name, platform::Overwrite overwrite,
              platform::KeepReplaced keep);
    // Reports the copies the queue's threads have made, in the order queued, also those of
    // levels the walk has left; with `wait`, all of them, waiting for each.
    void settle(bool wait);
    // Every copy asked for so far, reported or not; and those reported.
    std::uint64_t asked() const { return reported_ + queuedFor_.size(); }
    std::uint64_t reported() const { return reported_; }

    // The copies the pool's threads make.
    WorkSource& queue() { return queue_; }

    // Notes the level's target file system for the flush at the end, once.
    void noteWrite(FolderLevel& level);

private:
    bool copyAside(FolderLevel& level, CStringView name, platform::Overwrite overwrite,
                   platform::KeepReplaced& keep);
    void finish(FolderLevel& level, CStringView name,
                const platform::Result<std::uint64_t>& copied);

    const std::atomic<bool>* stop_;
    PassReport& report_;
    FolderPermissions& permissions_;
    platform::WrittenFileSystems& written_;
    CopyVerification* verification_;
    CopyQueue queue_;
    std::deque<std::shared_ptr<FolderLevel>> queuedFor_;  // the level of each queued copy
    std::uint64_t reported_ = 0;
};

}  // namespace morvex
