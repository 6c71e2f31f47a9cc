#pragma once
// Everything a walk tells its listener, summed up in the pass's summary as it goes: the
// steps of the progress bar, results, copies, failures, and now and then a moment to show
// them.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/pass/PassListener.h"
#include "engine/pass/PassSummary.h"
#include "engine/pass/Progress.h"
#include "engine/pass/ResultKind.h"
#include "engine/platform/SysError.h"

namespace morvex {

class PassReport {
public:
    explicit PassReport(PassListener& listener) : listener_(listener) {}

    // One listing entry visited.
    void step();
    void result(ResultKind kind, std::string_view folder, std::string_view name);
    void fileCopied(const std::string& target, std::uint64_t bytes);
    void copyAdvanced(std::uint64_t bytesSoFar);
    void folderCreated() { ++summary_.foldersCreated; }
    void walkingIn(const std::string& source) { listener_.walkingIn(source); }
    // `verified` of the backup's `copies` read back and compared so far.
    void verifyingCopies(std::uint64_t verified, std::uint64_t copies);
    void failure(std::string path, FailureKind kind, const platform::SysError& error);
    void stopped() { summary_.stopped = true; }
    bool wasStopped() const { return summary_.stopped; }

    PassSummary& summary() { return summary_; }

private:
    void refreshWhenDue();

    PassListener& listener_;
    PassSummary summary_;
    Progress progress_;
    std::chrono::steady_clock::time_point lastRefresh_{};
};

}  // namespace morvex
