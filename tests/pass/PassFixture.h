#pragma once
// A source tree "src" and a target tree "dst" in one temporary folder, a workspace whose
// views start on them, and a listener that records what a pass tells it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Workspace.h"
#include "engine/pass/Passes.h"
#include "support/TempTree.h"
#include "support/TestSystem.h"

namespace morvex::test {

struct Recorder : PassListener {
    void statusChanged(PassStatus changed) override {
        status = changed;
        statuses.push_back(changed);
    }
    void progressChanged(int position) override { positions.push_back(position); }
    void resultsCleared() override {
        results.clear();
        verifying.clear();
        ++clears;
    }
    void resultAdded(const ResultRow& row) override {
        const ResultRow stored = results.add(row.kind, row.folder, row.name);
        if (onResult) onResult(stored);
    }
    void fileCopied(const std::string&, std::uint64_t) override { ++copies; }
    void copyAdvanced(std::uint64_t bytes) override {
        if (onCopyAdvanced) onCopyAdvanced(bytes);
    }
    void failureAdded(const Failure& failure) override { failures.push_back(failure); }
    void walkingIn(const std::string& source) override { walkedIn.push_back(source); }
    void verifyingCopies(std::uint64_t verified, std::uint64_t copies) override {
        verifying.emplace_back(verified, copies);
        if (verified == 0 && onVerifying) onVerifying();
    }
    void refresh() override { ++refreshes; }

    PassStatus status = PassStatus::Ready;
    std::vector<PassStatus> statuses;
    std::vector<int> positions;
    Results results;
    int clears = 0;
    int copies = 0;
    int refreshes = 0;
    FailureList failures;
    std::vector<std::string> walkedIn;
    // How far each telling of a backup's proof said it was: copies verified, of how many.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> verifying;
    // Runs when a result is recorded, before a backup copies its file: the place to change
    // the trees behind the walk's back.
    std::function<void(const ResultRow&)> onResult;
    // Runs after each piece of a long copy: the place to act in the middle of one.
    std::function<void(std::uint64_t)> onCopyAdvanced;
    // Runs once a backup's copies are flushed, before they are read back: the place to damage
    // one as a failing disk would.
    std::function<void()> onVerifying;
};

// kind as shown, source folder relative to the temporary folder, name
using Row = std::tuple<std::string, std::string, std::string>;
using Rows = std::vector<Row>;
using Strings = std::vector<std::string>;

class PassTest : public ::testing::Test {
protected:
    PassTest();

    // Moves the views to the two folders (relative to the temporary folder), shows the
    // workspace and runs one whole pass, as the main window does.
    PassSummary run(PassKind kind, std::string_view source = "src",
                    std::string_view target = "dst");
    // One whole pass of the folders the views show, with `options` of that kind; then the
    // listings are read again, as the main window does.
    PassSummary runShown(PassKind kind);
    void setViews(std::string_view source, std::string_view target);

    Rows rows() const;
    // The failures' paths relative to the temporary folder.
    Strings failedPaths(const PassSummary& summary) const;
    // The entries below the folder, without a backup's versions folder.
    Strings copiedEntries(std::string_view folder) const;
    // Same entries below both folders, and every file and link alike in contents and time;
    // the versions folders are left out.
    void expectSameTree(std::string_view a, std::string_view b) const;

    TempTree tree;
    Workspace workspace{tree.root()};
    Recorder recorder;
    // What each pass is asked besides its kind.
    PassOptions options;
};

}  // namespace morvex::test
