#pragma once
// How morvex-cli shows a pass: every result as a record on stdout the moment it is found,
// a live progress line on stderr when stderr is a terminal (with the copies read back, when
// a backup verifies them), and at the end a summary line and every failure on stderr.

#include <chrono>
#include <iosfwd>
#include <optional>
#include <utility>

#include "cli/Records.h"
#include "engine/pass/PassCounts.h"
#include "engine/pass/PassListener.h"
#include "engine/pass/PassRequest.h"
#include "engine/pass/PassSummary.h"

namespace morvex::cli {

class TerminalReport : public PassListener {
public:
    TerminalReport(std::ostream& out, std::ostream& err, bool nullEnded, bool live);

    void resultsCleared() override;
    void progressChanged(int position) override;
    void resultAdded(const ResultRow& row) override;
    void fileCopied(const std::string& target, std::uint64_t bytes) override;
    void verifyingCopies(std::uint64_t verified, std::uint64_t copies) override;
    void refresh() override;

    // The summary line and the failures, after the pass.
    void finish(PassKind kind, const PassSummary& summary);

    // The results of each kind so far, and the failures and bytes once finished.
    const PassCounts& counts() const { return counts_; }

private:
    void clearLiveLine();

    std::ostream& out_;
    std::ostream& err_;
    RecordWriter results_;
    bool live_;
    bool liveLineShown_ = false;
    std::uint64_t entries_ = 0;
    std::uint64_t files_ = 0;
    std::uint64_t bytes_ = 0;
    // A verified backup reading its copies back: how many of how many so far.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> verifying_;
    PassCounts counts_;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace morvex::cli
