#include <gtest/gtest.h>

#include "engine/pass/Progress.h"
#include "engine/pass/ResultKind.h"
#include "engine/pass/TargetNames.h"
#include "engine/platform/FileSystem.h"
#include "words/PassWords.h"

namespace morvex {
namespace {

TEST(PassTexts, KindsAndStatusesReadAsShown) {
    EXPECT_EQ(kindText(ResultKind::New), "neu");
    EXPECT_EQ(kindText(ResultKind::Newer), "neuer");
    EXPECT_EQ(kindText(ResultKind::Different), "anders");
    EXPECT_EQ(statusText(PassStatus::Ready), "bereit");
    EXPECT_EQ(statusText(PassStatus::Running), "in aktion");
    EXPECT_EQ(statusText(PassStatus::Done), "fertig");
    EXPECT_EQ(statusText(PassStatus::Stopped), "abgebrochen");
}

TEST(Progress, ClimbsToNinetyNineThenDropsToZeroOnTheHundredthStep) {
    Progress progress;
    for (int i = 1; i <= 99; ++i) {
        progress.step();
        ASSERT_EQ(progress.position(), i);
    }
    progress.step();
    EXPECT_EQ(progress.position(), 0);
    progress.step();
    EXPECT_EQ(progress.position(), 1);
    progress.reset();
    EXPECT_EQ(progress.position(), 0);
}

// Which source entries the target holds, for every source entry and for those a filter let
// through, duplicates and letter case included.
TEST(TargetNames, FindsEachSourceEntryTheTargetHolds) {
    // Folders ".", ".." and "x", and a file "[x]" in the source beside its folder x.
    ListingEntries target{"a.txt", "B.txt", "d.txt", "x", "zz"};
    ListingEntries source{"[x]", "a.txt", "b.txt", "c.txt", "x", "y"};
    for (auto* entries : {&target, &source}) {
        for (const char* folder : {".", "..", "x"}) entries->addFolder(folder);
    }
    target.sort();
    source.sort();
    constexpr bool caseBlind = platform::kNamesIgnoreCase;
    struct Case {
        bool all;
        std::vector<FilteredPositions::Position> picked;
        std::vector<bool> held;
    };
    const std::vector<Case> cases{
        // The target's "[x]" is its folder x: the source's file "[x]" is not there.
        {true, {}, {true, true, true, false, true, caseBlind, false, true, false}},
        {false, {3, 5, 6, 8}, {false, caseBlind, false, false}},
        {false, {}, {}},
    };
    for (const auto& c : cases) {
        FilteredPositions positions;
        positions.all = c.all;
        positions.picked = c.picked;
        const FilteredEntries entries(source, positions);
        const TargetNames names(target, entries);
        std::vector<bool> held;
        for (std::size_t i = 0; i < entries.size(); ++i) held.push_back(names.has(i));
        EXPECT_EQ(held, c.held) << ::testing::PrintToString(std::vector<std::string>(entries));
    }
}

}  // namespace
}  // namespace morvex
