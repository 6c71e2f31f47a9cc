/*
 * Frames one walk with the listener's status, progress and clearing calls, then hands back its
 * summary.
 */
#include "engine/pass/Passes.h"

#include <utility>

#include "engine/pass/FolderWalk.h"

namespace morvex {

PassSummary Passes::run(const PassRequest& request, PassListener& listener) {
    listener.statusChanged(PassStatus::Running);
    listener.progressChanged(0);
    listener.resultsCleared();
    FolderWalk walk(request, listener);
    walk.run();
    listener.progressChanged(0);
    PassSummary& summary = walk.summary();
    listener.statusChanged(summary.stopped ? PassStatus::Stopped : PassStatus::Done);
    // `summary` is a reference, so a plain return would copy the whole failure list.
    return std::move(summary);
}

}  // namespace morvex
