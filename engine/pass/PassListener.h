#pragma once
// How a pass talks back to whatever shows it (the main window, morvex-cli). Each call
// comes after PassState has changed; the engine never waits for an answer and never opens
// a dialog. Every method does nothing unless overridden.

#include <cstdint>
#include <string>

#include "engine/pass/PassStatus.h"
#include "engine/pass/PassSummary.h"
#include "engine/pass/Results.h"

namespace morvex {

class PassListener {
public:
    virtual ~PassListener() = default;

    // Paint the status label now: a pass gives the window no other chance before it ends.
    virtual void statusChanged(PassStatus) {}
    virtual void progressChanged(int /*position*/) {}
    virtual void resultsCleared() {}
    virtual void resultAdded(const ResultRow&) {}
    virtual void fileCopied(const std::string& /*target*/, std::uint64_t /*bytes*/) {}
    // During a long copy, after each piece of it.
    virtual void copyAdvanced(std::uint64_t /*bytesSoFar*/) {}
    virtual void failureAdded(const Failure&) {}

    // Called every few hundredths of a second while a walk runs: paint what changed, but
    // take no user input, since clicks wait until the pass has ended.
    virtual void breathe() {}
};

}  // namespace morvex
