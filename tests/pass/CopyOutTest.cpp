// Copying result files out into a chosen folder: names, overwriting, times, and the
// failures that are listed instead of dropped.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/pass/CopyOut.h"
#include "support/FlushWatch.h"
#include "support/TempTree.h"
#include "words/PassWords.h"

namespace morvex::test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::int64_t kTime = 1'600'000'000;

#ifndef _WIN32
std::uint64_t deviceOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_dev;
}
#endif

TEST(CopyOut, CopiesEachFileUnderItsNameOverwritingAndKeepingItsTime) {
    TempTree tree;
    const Strings sources = {tree.file("a/brief.txt", "from a", kTime),
                             tree.file("b/brief.txt", "from b", kTime + 10),
                             tree.file("b/foto.jpg", "jpg", kTime + 20)};
    tree.file("out/foto.jpg", "older contents");

    const FailureList failures = copyOut(sources, tree.path("out"));

    EXPECT_EQ(tree.list("out"), (Strings{"brief.txt", "foto.jpg"}));
    // The later of two files with one name wins, as the lower row of the grid does.
    EXPECT_EQ(tree.read("out/brief.txt"), "from b");
    EXPECT_EQ(tree.time("out/brief.txt"), kTime + 10);
    EXPECT_EQ(tree.read("out/foto.jpg"), "jpg");
    EXPECT_EQ(tree.time("out/foto.jpg"), kTime + 20);
    EXPECT_EQ(tree.read("a/brief.txt"), "from a");
    // Nothing is lost without a word: the result replaced and the file the folder held.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].path, sources[0]);
    EXPECT_EQ(failureReason(failures[0]), "ersetzt durch " + sources[1]);
    EXPECT_EQ(failures[1].path, tree.path("out/foto.jpg"));
    EXPECT_EQ(failureReason(failures[1]), "war schon im Ordner und wurde ersetzt");
}

#ifndef _WIN32
// Linux only: Wine makes no links.
TEST(CopyOut, ReplacedFilesAreNamedAndLinksGiveTheirTargetsContents) {
    TempTree tree;
    const Strings sources = {tree.file("one/readme.txt", "first", kTime),
                             tree.file("two/readme.txt", "second", kTime + 10),
                             tree.file("data/real.txt", "real contents", kTime + 20),
                             tree.link("links/real.txt", "../data/real.txt"),
                             tree.link("links/linked.txt", "../data/real.txt"),
                             tree.link("links/dangling.txt", "nowhere")};
    tree.file("out/readme.txt", "the folder's own", kTime - 10);

    const FailureList failures = copyOut(sources, tree.path("out"));

    EXPECT_EQ(tree.read("out/readme.txt"), "second");
    EXPECT_EQ(tree.read("out/linked.txt"), "real contents");
    EXPECT_EQ(tree.time("out/linked.txt"), kTime + 20);
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(tree.path("out/linked.txt"))));
    EXPECT_FALSE(tree.exists("out/dangling.txt"));
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& f : failures) listed.emplace_back(f.path, failureReason(f));
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], std::pair(tree.path("out/readme.txt"),
                                   std::string("war schon im Ordner und wurde ersetzt")));
    EXPECT_EQ(listed[1], std::pair(sources[0], "ersetzt durch " + sources[1]));
    // The link's name is its own: a second result of that name replaced the first.
    EXPECT_EQ(listed[2], std::pair(sources[2], "ersetzt durch " + sources[3]));
    EXPECT_EQ(listed[3].first, sources[5]);
    EXPECT_FALSE(listed[3].second.empty());
}
#endif

TEST(CopyOut, FailuresAreListedAndTheOthersStillCopied) {
    TempTree tree;
    tree.file("notafolder");
    const std::string gone = tree.path("src/gone.txt");
    const Strings sources = {gone, tree.file("src/ok.txt", "ok")};

    tree.folder("out");
    const FailureList failures = copyOut(sources, tree.path("out"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, gone);
    EXPECT_FALSE(failureReason(failures[0]).empty());
    EXPECT_EQ(tree.list("out"), (Strings{"ok.txt"}));

    // No folder is created for the copies.
    EXPECT_EQ(copyOut(sources, tree.path("missing")).size(), 2u);
    EXPECT_FALSE(tree.exists("missing"));
    // A regular file where the folder should be fails every copy, also for root.
    EXPECT_EQ(copyOut(sources, tree.path("notafolder")).size(), 2u);
}

#ifndef _WIN32
// Linux only: the watch stands in for syncfs.
TEST(CopyOut, FlushesTheFolderItCopiedIntoAndListsAFlushThatFails) {
    TempTree tree;
    const Strings sources = {tree.file("src/a.txt", "a"), tree.file("src/b.txt", "b")};
    tree.folder("out");
    {
        const FlushWatch watch;
        EXPECT_TRUE(copyOut(sources, tree.path("out")).empty());
        EXPECT_EQ(watch.flushed(), (std::vector<std::uint64_t>{deviceOf(tree.path("out"))}));
    }
    const FlushWatch failing(EIO);
    const FailureList failures = copyOut(sources, tree.path("out"));
    ASSERT_EQ(failures.size(), 3u);  // the two files replaced, then the flush
    EXPECT_EQ(failures[2].path, tree.path("out"));
    EXPECT_EQ(failureReason(failures[2]), std::strerror(EIO));
}
#endif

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
