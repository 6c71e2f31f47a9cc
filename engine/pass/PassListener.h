#pragma once
// How a pass talks back to whatever shows it (the main window, morvex-cli). The engine never
// waits for an answer and never opens a dialog; what a call hands over by reference is valid
// during the call only. Every method does nothing unless overridden.

#include <cstdint>
#include <string>

#include "engine/pass/PassStatus.h"
#include "engine/pass/PassSummary.h"
#include "engine/pass/Results.h"

namespace morvex {

class PassListener {
public:
    virtual ~PassListener() = default;

    virtual void statusChanged(PassStatus) {}
    virtual void progressChanged(int /*position*/) {}
    virtual void resultsCleared() {}
    virtual void resultAdded(const ResultRow&) {}
    virtual void fileCopied(const std::string& /*target*/, std::uint64_t /*bytes*/) {}
    // During a long copy, after each piece of it.
    virtual void copyAdvanced(std::uint64_t /*bytesSoFar*/) {}
    virtual void failureAdded(const Failure&) {}
    // The walk goes on in this source folder: the start folder, a subfolder it entered, or
    // the folder it came back to from a subfolder.
    virtual void walkingIn(const std::string& /*source*/) {}
    // A backup's copies are flushed, and are read back now for their proof: told first with
    // none verified, then after each copy, proven or not.
    virtual void verifyingCopies(std::uint64_t /*verified*/, std::uint64_t /*copies*/) {}

    // Called every few hundredths of a second while a pass runs: the moment to show what
    // changed.
    virtual void refresh() {}
};

}  // namespace morvex
