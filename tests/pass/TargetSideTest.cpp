// What a pass leaves in the target and what the target listing shows of it afterwards:
// a new copy never takes the place of something that appeared at its name, and folders
// the pass created are listed even where it copied nothing.

#include <filesystem>

#include "PassFixture.h"

namespace morvex::test {
namespace {

namespace fs = std::filesystem;

TEST_F(PassTest, ANewLinkNeverReplacesAFileThatAppearedAtItsNameDuringThePass) {
    // A link is written under a temporary name and then renamed; the file appears after the
    // walk read the target and found no "ln" there.
    tree.file("real.txt", "x");
#ifdef _WIN32
    tree.file("src/ln", "x");  // Wine makes no links; on Windows a file is copied the same way
#else
    tree.link("src/ln", "../real.txt");
#endif
    tree.file("src/z.txt", "z");
    recorder.onResult = [this](const ResultRow& row) {
        if (row.name == "ln") tree.file("dst/ln", "appeared meanwhile");
    };
    const auto summary = run(PassKind::Backup);
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "ln"}, {"neu", "src", "z.txt"}}));
    EXPECT_EQ(failedPaths(summary), (Strings{"dst/ln"}));
    EXPECT_FALSE(fs::is_symlink(tree.path("dst/ln")));
    EXPECT_EQ(tree.read("dst/ln"), "appeared meanwhile");
    // Nothing of the refused copy stays behind, under any name.
    EXPECT_EQ(tree.list("dst"), (Strings{"ln", "z.txt"}));
    EXPECT_EQ(summary.filesCopied, 1u);
}

TEST_F(PassTest, AfterAPassThatOnlyCreatedFoldersTheTargetListingShowsThem) {
    // No file at the top of the source, so no copy there tells the walk that the top target
    // folder changed; only the folders it created do.
    tree.file("src/B/c.txt", "c");
    tree.file("src/C/D/e.txt", "e");
    tree.folder("src/empty");
    const Strings expected{"[.]", "[..]", "[B]", "[C]", "[empty]"};
    Strings lastShown;
    workspace.targetListing().subscribe([&] { lastShown = workspace.targetListing().entries(); });
    for (const auto& [kind, target] :
         {std::pair{PassKind::Check, "dst-check"}, std::pair{PassKind::Backup, "dst-backup"}}) {
        SCOPED_TRACE(target);
        tree.folder(target);
        run(kind, "src", target);
        EXPECT_EQ(tree.list(target).size(), kind == PassKind::Check ? 4u : 6u);
        EXPECT_EQ(workspace.targetView().directory(), tree.path(target));
        EXPECT_EQ(workspace.targetListing().entries(), expected);
        // What a window showing the listing shows after the pass.
        EXPECT_EQ(lastShown, expected);
    }
}

}  // namespace
}  // namespace morvex::test
