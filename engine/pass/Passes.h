#pragma once
// The check pass ("prüfen") and the backup pass ("sichern") on a workspace's two folder
// views: what the main window's pass buttons and morvex-cli call.

#include <atomic>

#include "engine/Workspace.h"
#include "engine/pass/FolderWalk.h"
#include "engine/pass/PassListener.h"
#include "engine/pass/PassState.h"
#include "engine/pass/PassSummary.h"

namespace morvex {

class Passes {
public:
    // The walk and one thread looking ahead of it for each core: on two cores a third
    // thread only adds hand-overs (a check of 50,000 files takes 10% longer with it).
    static unsigned defaultThreads();

    // The state and the listener are the window's (or morvex-cli's); both outlive a pass.
    Passes(Workspace& workspace, PassState& state, PassListener& listener);

    // A flag that, once set (by a signal handler, say), stops the pass: the copy in hand is
    // abandoned and leaves nothing, what was written is flushed, and the summary says so.
    void stopWhen(const std::atomic<bool>& flag) { stop_ = &flag; }

    // How many threads do a pass's file-system work, the walk's own included; 1 keeps it all
    // on the thread that runs the pass. Results, their order and every failure are the same
    // with any number.
    void useThreads(unsigned count) { threads_ = count; }

    // One whole pass: status "in aktion", progress 0, results emptied, both views read
    // afresh, one walk from the folders they show, what it wrote flushed to disk, progress 0,
    // status "fertig". Returns what
    // the pass did with every failure, for the window to show after "fertig". An error
    // (a malformed exception mask) ends the pass with the status still "in aktion" and the
    // views back on their folders.
    PassSummary run(PassKind kind);

    // The walk alone: from the folders the views show now, on the listings as they stand,
    // appending to the results, what it wrote flushed; no status and no reset. The
    // workspace must be shown.
    PassSummary walkShownFolders(PassKind kind);

private:
    void setStatus(PassStatus status);
    void resetProgress();

    Workspace& workspace_;
    PassState& state_;
    PassListener& listener_;
    const std::atomic<bool>* stop_ = nullptr;
    unsigned threads_ = defaultThreads();
};

}  // namespace morvex
