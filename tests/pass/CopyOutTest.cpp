// Copying result files out into a chosen folder: names, overwriting, times, and the
// failures that are listed instead of dropped.

#include <gtest/gtest.h>

#include "engine/pass/CopyOut.h"
#include "support/TempTree.h"

namespace morvex::test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::int64_t kTime = 1'600'000'000;

TEST(CopyOut, CopiesEachFileUnderItsNameOverwritingAndKeepingItsTime) {
    TempTree tree;
    const Strings sources = {tree.file("a/brief.txt", "from a", kTime),
                             tree.file("b/brief.txt", "from b", kTime + 10),
                             tree.file("b/foto.jpg", "jpg", kTime + 20)};
    tree.file("out/foto.jpg", "older contents");

    EXPECT_TRUE(copyOut(sources, tree.path("out")).empty());

    EXPECT_EQ(tree.list("out"), (Strings{"brief.txt", "foto.jpg"}));
    // The later of two files with one name wins, as the lower row of the grid does.
    EXPECT_EQ(tree.read("out/brief.txt"), "from b");
    EXPECT_EQ(tree.time("out/brief.txt"), kTime + 10);
    EXPECT_EQ(tree.read("out/foto.jpg"), "jpg");
    EXPECT_EQ(tree.time("out/foto.jpg"), kTime + 20);
    EXPECT_EQ(tree.read("a/brief.txt"), "from a");
}

TEST(CopyOut, FailuresAreListedAndTheOthersStillCopied) {
    TempTree tree;
    tree.file("notafolder");
    const std::string gone = tree.path("src/gone.txt");
    const Strings sources = {gone, tree.file("src/ok.txt", "ok")};

    tree.folder("out");
    const FailureList failures = copyOut(sources, tree.path("out"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, gone);
    EXPECT_FALSE(failures[0].reason.empty());
    EXPECT_EQ(tree.list("out"), (Strings{"ok.txt"}));

    // No folder is created for the copies.
    EXPECT_EQ(copyOut(sources, tree.path("missing")).size(), 2u);
    EXPECT_FALSE(tree.exists("missing"));
    // A regular file where the folder should be fails every copy, also for root.
    EXPECT_EQ(copyOut(sources, tree.path("notafolder")).size(), 2u);
}

TEST(CopyOut, CopyingIntoTheFilesOwnFolderLeavesItWhole) {
    TempTree tree;
    const std::string file = tree.file("src/a.txt", "contents", kTime);
    copyOut({file}, tree.path("src"));
    EXPECT_EQ(tree.read("src/a.txt"), "contents");
    EXPECT_EQ(tree.time("src/a.txt"), kTime);
    EXPECT_EQ(tree.list("src"), (Strings{"a.txt"}));
}

}  // namespace
}  // namespace morvex::test
