// The passes in the ordinary case, on real temporary trees.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PassFixture.h"
#include "engine/MorvexError.h"
#include "engine/filter/Mask.h"
#include "engine/listing/ListingOrder.h"
#include "engine/listing/ReadEntries.h"
#include "engine/platform/Paths.h"

namespace morvex::test {
namespace {

constexpr std::int64_t kTen = 1'700'000'000;  // an even second, "10:00:00"

TEST_F(PassTest, EqualTreesGiveNoRowsAndEndAtZeroFertig) {
    tree.file("src/a.txt", "a", kTen);
    tree.file("src/sub/b.txt", "b", kTen);
    tree.file("dst/a.txt", "a", kTen);
    tree.file("dst/sub/b.txt", "b", kTen);
    const auto summary = run(PassKind::Check);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(recorder.status, PassStatus::Done);
    EXPECT_EQ(recorder.positions.back(), 0);
    // The listener hears of each status once: no Ready in between, and nothing after Done.
    EXPECT_EQ(recorder.statuses, (std::vector{PassStatus::Running, PassStatus::Done}));
    EXPECT_EQ(recorder.positions.front(), 0);
    EXPECT_EQ(recorder.positions.back(), 0);
    EXPECT_EQ(recorder.clears, 1);
    EXPECT_GE(recorder.refreshes, 1);
    // "[.]", "[..]", "[sub]", "a.txt", then "[.]", "[..]", "b.txt" inside sub
    EXPECT_EQ(summary.entriesWalked, 7u);
}

TEST_F(PassTest, BackupIntoAnEmptyTargetCopiesTheTreeDepthFirstInListingOrder) {
    tree.file("src/0.txt", "zero", kTen);
    tree.file("src/a.txt", "a", kTen + 7);
    tree.file("src/B/c.txt", "c", kTen);
    tree.file("src/B/E/f.txt", "f", kTen);
    tree.folder("src/B/empty");
    // An unusual mode, so that a copy made with default permissions would show up in the tree
    // comparison below.
    if (kPermissionBits) tree.setMode("src/a.txt", 0640);
    const auto summary = run(PassKind::Backup);
    // Folders sort by their bracketed entry, and "[" stands after digits and before small letters.
    // B is therefore walked between 0.txt and a.txt, and E within it before c.txt, which puts
    // f.txt second.
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "0.txt"},
                            {"neu", "src/B/E", "f.txt"},
                            {"neu", "src/B", "c.txt"},
                            {"neu", "src", "a.txt"}}));
    EXPECT_EQ(recorder.results.path(1), tree.path("src/B/E/f.txt"));
    // A folder is told on entry and again on each return from a subfolder. B appears three times:
    // on entry, after E and after empty.
    EXPECT_EQ(
        recorder.walkedIn,
        (Strings{tree.path("src"), tree.path("src/B"), tree.path("src/B/E"), tree.path("src/B"),
                 tree.path("src/B/empty"), tree.path("src/B"), tree.path("src")}));
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(summary.filesCopied, 4u);
    // B, B/E and B/empty; dst was there already.
    EXPECT_EQ(summary.foldersCreated, 3u);
    expectSameTree("src", "dst");

    // Both views are back where they started; the target listing shows the copies.
    EXPECT_EQ(workspace.sourceView().directory(), tree.path("src"));
    EXPECT_EQ(workspace.targetView().directory(), tree.path("dst"));
    EXPECT_EQ(workspace.targetListing().entries(),
              (Strings{"0.txt", "[.]", "[..]", "[B]", "a.txt"}));
    EXPECT_EQ(workspace.filtered().entries(), workspace.targetListing().entries());

    // Every copy kept its source's time, so a second backup finds nothing.
    run(PassKind::Backup);
    EXPECT_TRUE(rows().empty());
    // The recorder does not reset `copies` when results are cleared, so a total still at 4 means
    // the second backup copied nothing.
    EXPECT_EQ(recorder.copies, 4);
}

TEST_F(PassTest, AfterAPassTheListingsLastToldTheirSubscribersOfTheStartFolders) {
    // A window shows what a listing held when it last notified: after a pass, that must be
    // the start folders, not the subfolder walked last.
    tree.file("src/a.txt", "a", kTen);
    tree.file("src/sub/deep/b.txt", "b", kTen);
    tree.file("dst/a.txt", "a", kTen);
    tree.file("dst/sub/deep/b.txt", "b", kTen);
    Strings shownTarget, shownFiltered;
    // Each notice overwrites the one before, so the strings end up with what the last notice
    // showed. Reading the listings after the pass would not tell whether subscribers had heard of
    // the return.
    workspace.targetListing().subscribe([&] { shownTarget = workspace.targetListing().entries(); });
    workspace.filtered().subscribe([&] { shownFiltered = workspace.filtered().entries(); });
    const Strings top{"[.]", "[..]", "[sub]", "a.txt"};
    run(PassKind::Check);  // changes nothing
    EXPECT_EQ(shownTarget, top);
    EXPECT_EQ(shownFiltered, top);
    // Two levels down, so the entries of the start folders stay the same although the backup has
    // something to copy.
    tree.file("src/sub/deep/c.txt");
    run(PassKind::Backup);  // changes a subfolder only
    EXPECT_EQ(shownTarget, top);
    EXPECT_EQ(shownFiltered, top);
}

TEST_F(PassTest, CheckIntoAnEmptyTargetCreatesTheFolderTreeEmpty) {
    tree.file("src/a.txt");
    tree.file("src/B/c.txt");
    tree.folder("src/B/empty");
    run(PassKind::Check);
    EXPECT_EQ(rows(), (Rows{{"neu", "src/B", "c.txt"}, {"neu", "src", "a.txt"}}));
    // A check does write to the target: it creates missing folders, even those that hold no file,
    // but copies no file into them.
    EXPECT_EQ(tree.list("dst"), (Strings{"B/", "B/empty/"}));
    EXPECT_EQ(recorder.copies, 0);
}

TEST_F(PassTest, TargetNewerIsAndersInTheCheckAndUntouchedByTheBackup) {
    tree.file("src/a.txt", "old", kTen);
    tree.file("dst/a.txt", "newer target", kTen + 60);
    run(PassKind::Check);
    EXPECT_EQ(rows(), (Rows{{"anders", "src", "a.txt"}}));
    // The same pair that gave a row in the check gives none here: a backup neither reports nor
    // replaces a target newer than its source.
    run(PassKind::Backup);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(tree.read("dst/a.txt"), "newer target");
    EXPECT_EQ(tree.time("dst/a.txt"), kTen + 60);
}

TEST_F(PassTest, TimesCompareInTwoSecondSteps) {
    struct Case {
        const char* name;
        std::int64_t source, target;
        const char* kind;  // empty: no result
    };
    // Times are compared by whole two-second steps counted from 1970, not by a tolerance. kTen + 1
    // falls into the same step as kTen and is equal, while kTen - 1 falls into the step before and
    // counts as older, though both are one second away. Likewise 1 and 0 share the first step.
    const Case cases[] = {
        {"same.txt", kTen, kTen, ""},
        {"oddsecond.txt", kTen + 1, kTen, ""},  // 10:00:01 against 10:00:00
        {"twoseconds.txt", kTen + 2, kTen, "neuer"},
        {"oneearlier.txt", kTen - 1, kTen, "anders"},
        {"epoch.txt", 1, 0, ""},  // 1970 is compared like any other time
        {"before1970.txt", -86'400, 0, "anders"},
        {"after2107.txt", 4'500'000'000, kTen, "neuer"},
    };
    Rows expected;
    for (const auto& c : cases) {
        tree.file(std::string("src/") + c.name, "s", c.source);
        tree.file(std::string("dst/") + c.name, "t", c.target);
        // Tests the first character: an empty kind means the pair must give no row at all.
        if (*c.kind) expected.emplace_back(c.kind, "src", c.name);
    }
    const auto summary = run(PassKind::Check);
    // Rows arrive in listing order and the cases are written by topic, so the expected rows are
    // put in order with the comparison the listings use.
    std::sort(expected.begin(), expected.end(), [](const Row& a, const Row& b) {
        return listingLess(std::get<2>(a), std::get<2>(b));
    });
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(summary.failures.empty());
}

TEST_F(PassTest, ExcludedEntriesAreNeverComparedNorEnteredNorCreated) {
    tree.file("src/keep.txt");
    tree.file("src/skip.tmp", "source", kTen);
    tree.file("dst/skip.tmp", "target", kTen + 60);  // "anders" if it were compared
    tree.file("src/sub/keep.txt");
    tree.file("src/sub/deep.tmp");
    tree.file("src/skipped/inner.txt");
    tree.file("src/sub/skipped/inner.txt");
    // Masks are matched against entries as listed, where a folder is in brackets, so the second
    // one takes the folder "skipped" at the top and the one inside sub.
    workspace.exceptions() = {"*.tmp", "[[]skipped]"};  // "[[]" is a literal bracket
    run(PassKind::Check);
    EXPECT_EQ(rows(), (Rows{{"neu", "src/sub", "keep.txt"}, {"neu", "src", "keep.txt"}}));
    run(PassKind::Backup);
    // Neither skipped folder was created and deep.tmp was not copied; skip.tmp is there only
    // because the test put it there.
    EXPECT_EQ(tree.list("dst"), (Strings{"keep.txt", "skip.tmp", "sub/", "sub/keep.txt"}));
    EXPECT_EQ(tree.read("dst/skip.tmp"), "target");
}

TEST_F(PassTest, AMalformedMaskEndsThePassBeforeAnythingIsWalked) {
    tree.file("src/a.txt");
    tree.file("src/sub/b.txt");
    // Done outside the expected throw and before the mask is set, so the error has to come from
    // the pass.
    setViews("src", "dst");
    workspace.exceptions() = {"[abc"};
    EXPECT_THROW(runShown(PassKind::Backup), MaskError);
    // The pass has announced its start when the mask is refused, and an exception leaves it
    // without announcing an end.
    EXPECT_EQ(recorder.status, PassStatus::Running);
    // sub is missing too, so no folder was created before the mask was refused.
    EXPECT_TRUE(tree.list("dst").empty());
}

TEST_F(PassTest, AnErrorInASubfolderLeavesTheViewsAndListingsOnTheStartFolders) {
    tree.file("src/a.txt", "", kTen);
    tree.file("src/sub/deeper/b.txt");
    tree.file("dst/a.txt", "", kTen);
    // Throws out of the listener two folders below the start. The recorder stores a row before it
    // calls this hook, which is why the row of b.txt is still found afterwards.
    recorder.onResult = [](const ResultRow& row) {
        if (row.name == "b.txt") throw MorvexError("Abbruch");
    };
    setViews("src", "dst");
    // Taken before the pass. The throw skips the rereading in runShown, so it is the pass itself
    // that must bring views and listings back.
    const Strings sourceEntries = workspace.filtered().entries();
    const Strings targetEntries = workspace.targetListing().entries();
    EXPECT_THROW(runShown(PassKind::Backup), MorvexError);
    EXPECT_EQ(rows(), (Rows{{"neu", "src/sub/deeper", "b.txt"}}));
    EXPECT_EQ(workspace.sourceView().directory(), tree.path("src"));
    EXPECT_EQ(workspace.targetView().directory(), tree.path("dst"));
    EXPECT_EQ(workspace.sourceListing().folder(), tree.path("src"));
    EXPECT_EQ(workspace.targetListing().folder(), tree.path("dst"));
    EXPECT_EQ(workspace.filtered().entries(), sourceEntries);
    EXPECT_EQ(workspace.targetListing().entries(), targetEntries);
}

// Under the root ("/", "C:\\") a listing has no "[.]" and "[..]": an entry "[.]" there can
// only be a file of that name, and the walk takes it as one.
TEST_F(PassTest, TheRootIsListedWithoutDotEntries) {
    // This reads the machine's real root, whose contents differ from one to the next, so only what
    // must not be there is checked.
    const std::string rootFolder(platform::rootOf(tree.root()));
    auto root = platform::openFolder(rootFolder);
    ASSERT_TRUE(root);
    ListingEntries entries;
    ASSERT_FALSE(listFolderEntries(*root, entries));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries.isFolder(i)) continue;
        EXPECT_NE(entries.name(i), ".");
        EXPECT_NE(entries.name(i), "..");
    }
}

TEST_F(PassTest, ProgressWrapsAfterNinetyNineAndEndsAtZero) {
    for (int i = 0; i < 120; ++i) tree.file("src/f" + std::to_string(i));
    run(PassKind::Check);
    EXPECT_EQ(recorder.results.count(), 120u);
    // reset, then one step for each of 122 entries ("[.]" and "[..]" included), then reset
    std::vector<int> expected{0};
    // Steps 1 to 99 show as they are, the 100th as 0, the 101st as 1 and the last, the 122nd, as
    // 22. With the reset at either end that makes 124 positions.
    for (int step = 1; step <= 122; ++step) expected.push_back(step % 100);
    expected.push_back(0);
    EXPECT_EQ(recorder.positions, expected);
}

TEST_F(PassTest, APassEmptiesTheRowsOfThePassBefore) {
    // One time for all: files written a second apart would compare as different.
    for (const char* name : {"src/a.txt", "src/b.txt", "src/c.txt"}) tree.file(name, "", kTen);
    run(PassKind::Check);
    EXPECT_EQ(recorder.results.count(), 3u);
    tree.file("dst/a.txt", "", kTen);
    tree.file("dst/b.txt", "", kTen);
    run(PassKind::Check);
    // a.txt and b.txt now have equals in the target, so c.txt alone is left; rows kept from the
    // first check would make four.
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "c.txt"}}));
    EXPECT_EQ(recorder.clears, 2);
}

TEST_F(PassTest, APassSeesFilesAddedSinceTheViewsWereSet) {
    // The views list src before late.txt exists, and runShown does not set them again, so the pass
    // has to read the folder anew to find it.
    setViews("src", "dst");
    tree.file("src/late.txt");
    runShown(PassKind::Backup);
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "late.txt"}}));
    EXPECT_TRUE(tree.exists("dst/late.txt"));
}

TEST_F(PassTest, ASourceViewMovedByHandWalksOnlyThatSubfolder) {
    tree.file("src/a.txt");
    tree.file("src/sub/b.txt");
    run(PassKind::Backup, "src/sub", "dst");
    EXPECT_EQ(rows(), (Rows{{"neu", "src/sub", "b.txt"}}));
    // b.txt lands directly in dst: paths in the target are counted from the folder the source view
    // shows, not from src.
    EXPECT_EQ(tree.list("dst"), (Strings{"b.txt"}));
}

TEST_F(PassTest, BothViewsOnOneFolderFindNothing) {
    tree.file("src/a.txt");
    tree.file("src/sub/b.txt");
    // Each file meets itself as its own counterpart, with equal time, so nothing is reported or
    // copied.
    const auto summary = run(PassKind::Backup, "src", "src");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(summary.filesCopied, 0u);
    EXPECT_EQ(tree.list("src"), (Strings{"a.txt", "sub/", "sub/b.txt"}));
}

}  // namespace
}  // namespace morvex::test
