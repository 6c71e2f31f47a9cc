#include "engine/pass/Passes.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace morvex {

Passes::Passes(Workspace& workspace, PassState& state, PassListener& listener)
    : workspace_(workspace), state_(state), listener_(listener) {}

unsigned Passes::defaultThreads() {
    // An unknown count (0) stands for two cores; a large machine gets no more than eight
    // threads looking ahead of one walk.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores + 1, 3u, 9u);
}

PassSummary Passes::run(PassKind kind) {
    setStatus(PassStatus::Running);
    resetProgress();
    state_.results.clear();
    listener_.resultsCleared();
    FolderWalk walk(workspace_, state_, listener_, kind, stop_, threads_);
    walk.readStartFolders();
    walk.checkStartFolders();
    walk.walkCurrentFolder();
    walk.flush();
    resetProgress();
    setStatus(PassStatus::Done);
    return std::move(walk.summary());
}

PassSummary Passes::walkShownFolders(PassKind kind) {
    FolderWalk walk(workspace_, state_, listener_, kind, stop_, threads_);
    walk.walkCurrentFolder();
    walk.flush();
    return std::move(walk.summary());
}

void Passes::setStatus(PassStatus status) {
    state_.status = status;
    listener_.statusChanged(status);
}

void Passes::resetProgress() {
    state_.progress.reset();
    listener_.progressChanged(state_.progress.position());
}

}  // namespace morvex
