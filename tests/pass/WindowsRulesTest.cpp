// Windows: the rules the passes follow there and Linux maps away. Hidden and system entries
// are neither listed nor backed up, a target name is found without regard to letter case,
// a replaced read-only copy is replaced as on Linux, deep trees are walked and copied.
// Wine is lax where Windows is strict (it lets a hidden or read-only file be overwritten),
// so these cases rest on morvex's own rules, not on the system refusing.

#include <string>

#include "PassFixture.h"

namespace morvex::test {
namespace {

constexpr std::int64_t kTen = 1'700'000'000;  // an even second

TEST_F(PassTest, HiddenAndSystemEntriesAreNeitherListedNorBackedUp) {
    tree.file("src/shown.txt", "s", kTen);
    tree.file("src/hidden.txt", "h", kTen);
    tree.file("src/system.txt", "y", kTen);
    tree.file("src/Versteckt/in.txt", "i", kTen);
    tree.file("src/System/in.txt", "i", kTen);
    tree.mark("src/hidden.txt", TempTree::Mark::Hidden);
    tree.mark("src/system.txt", TempTree::Mark::System);
    tree.mark("src/Versteckt", TempTree::Mark::Hidden);
    tree.mark("src/System", TempTree::Mark::System);
    run(PassKind::Backup);
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "shown.txt"}}));
    EXPECT_EQ(workspace.sourceListing().entries(), (Strings{"[.]", "[..]", "shown.txt"}));
    for (const auto& line : workspace.sourceView().displayLines()) {
        EXPECT_NE(line.text, "Versteckt");
        EXPECT_NE(line.text, "System");
    }
    EXPECT_EQ(tree.list("dst"), (Strings{"shown.txt"}));
}

TEST_F(PassTest, ATargetNameInOtherLetterCaseIsTheSameFile) {
    tree.file("src/Brief.doc", "new", kTen + 10);
    tree.file("dst/BRIEF.DOC", "old", kTen);
    tree.file("src/Alt/x.txt", "x", kTen);
    tree.file("dst/alt/x.txt", "x", kTen);
    run(PassKind::Check);
    EXPECT_EQ(rows(), (Rows{{"neuer", "src", "Brief.doc"}}));
    run(PassKind::Backup);
    EXPECT_EQ(rows(), (Rows{{"neuer", "src", "Brief.doc"}}));
    // Never a second file beside the first, nor a second folder.
    EXPECT_EQ(copiedEntries("dst").size(), 3u);
    EXPECT_TRUE(tree.exists("dst/alt/x.txt"));
    EXPECT_EQ(tree.read("dst/Brief.doc"), "new");
    run(PassKind::Check);
    EXPECT_TRUE(rows().empty());
}

TEST_F(PassTest, AHiddenTargetFileIsNeverOverwritten) {
    // The target listing doesn't show it, so the file is new to the pass, and a new copy
    // never replaces what stands at its name.
    tree.file("src/a.txt", "new", kTen + 10);
    tree.file("dst/a.txt", "the user's hidden file", kTen);
    tree.mark("dst/a.txt", TempTree::Mark::Hidden);
    const auto summary = run(PassKind::Backup);
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "a.txt"}}));
    EXPECT_EQ(failedPaths(summary), (Strings{"dst/a.txt"}));
    EXPECT_EQ(tree.read("dst/a.txt"), "the user's hidden file");
    EXPECT_EQ(tree.list("dst"), (Strings{"a.txt"}));
}

TEST_F(PassTest, AReadOnlyTargetCopyIsReplacedAndStaysReadOnly) {
    tree.file("src/a.txt", "new", kTen + 10);
    tree.mark("src/a.txt", TempTree::Mark::ReadOnly);
    tree.file("dst/a.txt", "old", kTen);
    tree.mark("dst/a.txt", TempTree::Mark::ReadOnly);
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(tree.read("dst/a.txt"), "new");
    EXPECT_EQ(tree.time("dst/a.txt"), kTen + 10);
    EXPECT_EQ(copiedEntries("dst"), (Strings{"a.txt"}));
}

TEST_F(PassTest, TimesCompareInTwoSecondSteps) {
    tree.file("src/same.txt", "a", kTen + 1);
    tree.file("dst/same.txt", "a", kTen);
    tree.file("src/later.txt", "b", kTen + 2);
    tree.file("dst/later.txt", "b", kTen + 1);
    run(PassKind::Check);
    EXPECT_EQ(rows(), (Rows{{"neuer", "src", "later.txt"}}));
}

TEST_F(PassTest, APathLongerThan260CharactersIsBackedUp) {
    std::string deep = "src";
    while (tree.path(deep).size() < 300) deep += "/" + std::string(40, 'd');
    tree.file(deep + "/tief.txt", "tief", kTen);
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    ASSERT_EQ(rows().size(), 1u);
    const std::string copy = "dst" + deep.substr(3) + "/tief.txt";
    EXPECT_GT(tree.path(copy).size(), 300u);
    EXPECT_EQ(tree.read(copy), "tief");
    EXPECT_EQ(tree.time(copy), kTen);
    run(PassKind::Check);
    EXPECT_TRUE(rows().empty());
}

}  // namespace
}  // namespace morvex::test
