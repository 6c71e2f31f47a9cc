/*
 * Holds the texts a pass shows, and two small helpers, to exact results using values alone,
 * without a tree on disk. The texts are checked as whole German strings, mostly at the values
 * where rounding, unit or singular and plural change. The progress figure is followed step by step
 * past its wrap. The lookup of target names runs on two listings built by hand, over the whole
 * source and over picked positions.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/pass/PassCounts.h"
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
    EXPECT_EQ(kindText(ResultKind::Contents), "inhalt");
    EXPECT_EQ(statusText(PassStatus::Ready), "bereit");
    EXPECT_EQ(statusText(PassStatus::Running), "in aktion");
    EXPECT_EQ(statusText(PassStatus::Done), "fertig");
    EXPECT_EQ(statusText(PassStatus::Stopped), "abgebrochen");
}

TEST(PassTexts, NumbersBytesAndTimesReadAsGermanWritesThem) {
    const struct {
        std::uint64_t count;
        const char* text;
    } counts[] = {{0, "0"}, {999, "999"}, {1000, "1.000"}, {1234567, "1.234.567"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(countText(count), text) << count;

    // Units grow by thousands and show one decimal, rounded half up: 1,049 stays at 1,0 kB and
    // 1,050 becomes 1,1 kB. The unit is chosen after rounding, so 999,950 reads 1,0 MB and not
    // 1000,0 kB. Petabytes are the last unit here, so larger numbers are grouped instead.
    const struct {
        std::uint64_t bytes;
        const char* text;
    } bytes[] = {{0, "0 Bytes"},
                 {1, "1 Byte"},
                 {999, "999 Bytes"},
                 {1000, "1,0 kB"},
                 {1049, "1,0 kB"},
                 {1050, "1,1 kB"},
                 {45'300'000, "45,3 MB"},
                 {999'949, "999,9 kB"},
                 {999'950, "1,0 MB"},
                 {1'234'567'890'123, "1,2 TB"},
                 {7'300'000'000'000'000'000u, "7.300,0 PB"}};
    for (const auto& [count, text] : bytes) EXPECT_EQ(byteText(count), text) << count;

    using std::chrono::milliseconds;
    // Below ten seconds one decimal is shown, above that whole seconds, and again rounding comes
    // first: 9,950 ms would be 10,0 and reads "10 s", while 59,500 ms rounds to 60 and reads "1
    // min 0 s". From an hour on seconds are dropped: 3,780,000 ms are 63 minutes. A negative
    // duration reads as zero.
    const struct {
        milliseconds duration;
        const char* text;
    } durations[] = {{milliseconds(0), "0,0 s"},
                     {milliseconds(440), "0,4 s"},
                     {milliseconds(9'949), "9,9 s"},
                     {milliseconds(9'950), "10 s"},
                     {milliseconds(12'400), "12 s"},
                     {milliseconds(59'499), "59 s"},
                     {milliseconds(59'500), "1 min 0 s"},
                     {milliseconds(192'000), "3 min 12 s"},
                     {milliseconds(3'780'000), "1 h 3 min"},
                     {milliseconds(-5), "0,0 s"}};
    for (const auto& [duration, text] : durations)
        EXPECT_EQ(durationText(duration), text) << duration.count();
}

// The example the summary line was designed by, and its counts as they grow.
TEST(PassTexts, TheSummaryNamesEveryCountAndWhatABackupCopied) {
    PassCounts counts;
    for (int i = 0; i < 120; ++i) counts.addResult(ResultKind::New);
    for (int i = 0; i < 3; ++i) counts.addResult(ResultKind::Newer);
    for (int i = 0; i < 2; ++i) counts.addResult(ResultKind::Different);
    // Failures are set directly, whereas results are counted by kind through addResult.
    counts.failures = 1;
    counts.bytesCopied = 45'300'000;
    const std::chrono::milliseconds twelveSeconds(12'000);
    EXPECT_EQ(passSummaryText(PassKind::Backup, counts, twelveSeconds),
              "120 neu, 3 neuer, 2 anders, 1 Fehler; 45,3 MB kopiert in 12 s");
    // The bytes are still set in `counts`, but a check does not mention them.
    EXPECT_EQ(passSummaryText(PassKind::Check, counts, twelveSeconds),
              "120 neu, 3 neuer, 2 anders, 1 Fehler; geprüft in 12 s");
    EXPECT_EQ(passCountsText(PassKind::Backup, counts),
              "120 neu, 3 neuer, 2 anders, 1 Fehler; 45,3 MB kopiert");
    // New, newer, different and failures are named even at zero; "inhalt" is left out until there
    // is one, as the next expectation shows.
    EXPECT_EQ(passCountsText(PassKind::Check, PassCounts{}), "0 neu, 0 neuer, 0 anders, 0 Fehler");
    for (int i = 0; i < 4; ++i) counts.addResult(ResultKind::Contents);
    EXPECT_EQ(passCountsText(PassKind::Check, counts),
              "120 neu, 3 neuer, 2 anders, 4 inhalt, 1 Fehler");
}

TEST(PassTexts, TheProofOfCopiesCountsThemGrouped) {
    // Singular or plural follows the total, not the number verified: 0 of 1 still takes "Kopie".
    EXPECT_EQ(verifyingText(0, 1), "überprüfe 0 von 1 Kopie");
    EXPECT_EQ(verifyingText(12, 1'340), "überprüfe 12 von 1.340 Kopien");
    EXPECT_EQ(verifiedText(1), "1 Kopie überprüft");
    EXPECT_EQ(verifiedText(1'340), "1.340 Kopien überprüft");
}

TEST(Progress, ClimbsToNinetyNineThenDropsToZeroOnTheHundredthStep) {
    Progress progress;
    for (int i = 1; i <= 99; ++i) {
        progress.step();
        ASSERT_EQ(progress.position(), i);
    }
    progress.step();
    EXPECT_EQ(progress.position(), 0);
    // Steps off zero first, so that the reset below has something to undo.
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
    // The expected answers below go by sorted position. The sorted source reads: folders ".", ".."
    // and x, then file "[x]", a.txt, b.txt, c.txt, x, y.
    target.sort();
    source.sort();
    // The target holds "B.txt" and the source "b.txt", so that answer depends on whether the
    // platform's names ignore case.
    constexpr bool caseBlind = platform::kNamesIgnoreCase;
    // `picked` holds positions in the sorted source and is left empty when `all` is set. With
    // neither, nothing passes the filter and no answer is expected.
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
        // The index counts the filtered entries, not the source: in the second case 0 means source
        // position 3, the file "[x]".
        for (std::size_t i = 0; i < entries.size(); ++i) held.push_back(names.has(i));
        EXPECT_EQ(held, c.held) << ::testing::PrintToString(std::vector<std::string>(entries));
    }
}

}  // namespace
}  // namespace morvex
