#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "support/TempTree.h"
#include "support/TestSystem.h"

namespace morvex::platform {
namespace {

using test::TempTree;

TEST(FileTimes, ComparedInTwoSecondSteps) {
    struct Case {
        std::int64_t a, b;
        TimeOrder order;
    };
    const Case cases[] = {
        {36001, 36000, TimeOrder::Same},  // 10:00:01 against 10:00:00
        {36002, 36001, TimeOrder::Later}, {36000, 36002, TimeOrder::Earlier},
        {-1, -2, TimeOrder::Same},  // before 1970 the odd second still counts down
        {-1, 0, TimeOrder::Earlier},      {4354819200, 4354819201, TimeOrder::Same},  // after 2107
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareFileTimes({c.a, 0}, {c.b, 0}), c.order) << c.a << " vs " << c.b;
    }
}

TEST(ReadFolder, TellsEachEntrysKindWithoutDotEntries) {
    TempTree t;
    t.file("f.txt");
    t.folder("sub");
    t.link("ln", "f.txt");
    t.fifo("pipe");
    auto read = readFolder(t.root());
    ASSERT_TRUE(read);
    auto entries = *read;
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "f.txt");
    EXPECT_EQ(entries[0].kind, EntryKind::File);
    EXPECT_EQ(entries[1].kind, EntryKind::Link);
    EXPECT_EQ(entries[2].kind, EntryKind::Other);
    EXPECT_EQ(entries[3].kind, EntryKind::Folder);
}

TEST(ReadFolder, MissingFolderIsAnError) {
    TempTree t;
    auto read = readFolder(t.path("nope"));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, ENOENT);
    EXPECT_FALSE(read.error().reason().empty());
}

TEST(PathKinds, LinksAreNotFollowed) {
    TempTree t;
    t.folder("dir");
    t.link("dirlink", "dir");
    EXPECT_TRUE(isFolder(t.path("dir")));
    EXPECT_FALSE(isFolder(t.path("dirlink")));
    EXPECT_TRUE(canEnterFolder(t.path("dirlink")));
    EXPECT_EQ(entryInfo(t.path("dirlink"))->kind, EntryKind::Link);
    EXPECT_FALSE(canEnterFolder(t.path("missing")));
}

TEST(CopyFile, KeepsContentsTimeAndPermissions) {
    TempTree t;
    t.file("src/a.txt", "hello", 1000000001);
    t.setMode("src/a.txt", 0640);
    t.folder("dst");
    auto copied = copyFile(t.path("src/a.txt"), t.path("dst/a.txt"), Overwrite::No);
    ASSERT_TRUE(copied) << copied.error().reason();
    EXPECT_EQ(*copied, 5u);
    EXPECT_EQ(t.read("dst/a.txt"), "hello");
    EXPECT_EQ(t.time("dst/a.txt"), 1000000001);
    EXPECT_EQ(t.mode("dst/a.txt"), 0640u);
    EXPECT_EQ(t.list("dst"), std::vector<std::string>{"a.txt"});
}

TEST(CopyFile, WithoutOverwritingLeavesAnExistingTargetAlone) {
    TempTree t;
    t.file("a.txt", "new");
    t.file("b.txt", "old");
    auto copied = copyFile(t.path("a.txt"), t.path("b.txt"), Overwrite::No);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().code, EEXIST);
    EXPECT_EQ(t.read("b.txt"), "old");
    EXPECT_EQ(t.list(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(CopyFile, OverwritingReplacesAlsoAReadOnlyTarget) {
    TempTree t;
    t.file("a.txt", "new", 2000000000);
    t.file("b.txt", "old");
    t.setMode("b.txt", 0444);
    ASSERT_TRUE(copyFile(t.path("a.txt"), t.path("b.txt"), Overwrite::Yes));
    EXPECT_EQ(t.read("b.txt"), "new");
    EXPECT_EQ(t.time("b.txt"), 2000000000);
}

TEST(CopyFile, LinkIsCopiedAsALink) {
    TempTree t;
    t.file("real.txt", "x");
    t.link("src/ln", "../real.txt");
    t.folder("dst");
    ASSERT_TRUE(copyFile(t.path("src/ln"), t.path("dst/ln"), Overwrite::No));
    char text[64] = {};
    ASSERT_GT(::readlink(t.path("dst/ln").c_str(), text, sizeof text), 0);
    EXPECT_STREQ(text, "../real.txt");
}

TEST(CopyFile, FailureLeavesNoFileBehind) {
    if (auto why = test::whyPermissionsCantBeTested(); !why.empty()) GTEST_SKIP() << why;
    TempTree t;
    t.file("secret.txt", "x");
    t.setMode("secret.txt", 0);
    t.folder("dst");
    ASSERT_FALSE(copyFile(t.path("secret.txt"), t.path("dst/secret.txt"), Overwrite::Yes));
    EXPECT_TRUE(t.list("dst").empty());
}

TEST(CopyFile, IntoAReadOnlyFolderFailsWithTheReason) {
    if (auto why = test::whyPermissionsCantBeTested(); !why.empty()) GTEST_SKIP() << why;
    TempTree t;
    t.file("a.txt", "x");
    t.folder("ro");
    t.setMode("ro", 0555);
    auto copied = copyFile(t.path("a.txt"), t.path("ro/a.txt"), Overwrite::No);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().code, EACCES);
}

TEST(CopyFile, ReplacesAPartialCopyLeftBehind) {
    TempTree t;
    t.file("a.txt", "whole");
    t.file("dst/.a.txt.morvex-part", "hal");
    ASSERT_TRUE(copyFile(t.path("a.txt"), t.path("dst/a.txt"), Overwrite::Yes));
    EXPECT_EQ(t.list("dst"), std::vector<std::string>{"a.txt"});
}

TEST(CopyFile, ANewFileIsCopiedBesideAPartialCopyAndLeavesItToTheCaller) {
    // A file of that name may be the user's own; a pass decides whether it is a leftover.
    TempTree t;
    t.file("a.txt", "whole");
    t.file("dst/.a.txt.morvex-part", "hal");
    ASSERT_TRUE(copyFile(t.path("a.txt"), t.path("dst/a.txt"), Overwrite::No));
    EXPECT_EQ(t.read("dst/a.txt"), "whole");
    EXPECT_EQ(t.read("dst/.a.txt.morvex-part"), "hal");
}

TEST(PartialCopyNames, AreRecognisedAndStayWithinNameLimits) {
    EXPECT_EQ(partialCopyPath("/d/a.txt"), "/d/.a.txt.morvex-part");
    EXPECT_TRUE(isPartialCopyName(".a.txt.morvex-part"));
    EXPECT_FALSE(isPartialCopyName("a.txt.morvex-part"));
    EXPECT_FALSE(isPartialCopyName("a.txt"));
    const std::string longName(255, 'x');
    EXPECT_EQ(fileNamePart(partialCopyPath("/d/" + longName)).size(), 255u);
}

TEST(WriteFileAtomic, ReplacesTheWholeFile) {
    TempTree t;
    t.file("s.ini", "old contents that are longer");
    ASSERT_FALSE(writeFileAtomic(t.path("s.ini"), "new"));
    EXPECT_EQ(t.read("s.ini"), "new");
    EXPECT_EQ(t.list(), std::vector<std::string>{"s.ini"});
}

TEST(WriteFileAtomic, RefusesAReadOnlyFileOrFolder) {
    if (auto why = test::whyPermissionsCantBeTested(); !why.empty()) GTEST_SKIP() << why;
    TempTree t;
    t.file("ro.ini", "keep");
    t.setMode("ro.ini", 0444);
    EXPECT_TRUE(writeFileAtomic(t.path("ro.ini"), "x"));
    EXPECT_EQ(t.read("ro.ini"), "keep");
    t.folder("locked");
    t.setMode("locked", 0555);
    EXPECT_TRUE(writeFileAtomic(t.path("locked/s.ini"), "x"));
}

// A FIFO would block a read until someone writes into it, and /dev/zero never ends: both
// are refused at once, as is a regular file larger than any settings or mask file.
TEST(ReadFile, AcceptsRegularFilesOfASaneSizeOnly) {
    TempTree t;
    t.fifo("fifo");
    t.link("zero", "/dev/zero");
    t.folder("folder");
    t.file("largest", "");
    std::filesystem::resize_file(t.path("largest"), kMostFileBytes);
    t.file("larger", "");
    std::filesystem::resize_file(t.path("larger"), kMostFileBytes + 1);
    t.file("plain", "text");
    t.link("link", "plain");
    struct Case {
        const char* name;
        int code;
    };
    for (const Case c : {Case{"fifo", EINVAL}, Case{"zero", EINVAL}, Case{"folder", EINVAL},
                         Case{"larger", EFBIG}}) {
        const auto read = readFile(t.path(c.name));
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.error().code, c.code) << c.name;
    }
    EXPECT_EQ(readFile(t.path("largest"))->size(), kMostFileBytes);
    EXPECT_EQ(*readFile(t.path("link")), "text");
}

TEST(WriteFileAtomic, NeverReplacesAFifoOrADevice) {
    TempTree t;
    t.fifo("fifo");
    t.link("zero", "/dev/zero");
    for (const char* name : {"fifo", "zero"}) {
        const auto written = writeFileAtomic(t.path(name), "text");
        ASSERT_TRUE(written.has_value()) << name;
        EXPECT_EQ(written->code, EINVAL);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(t.path("fifo")));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

TEST(ProcessPaths, ExecutableAndCurrentFolderAreAbsolute) {
    EXPECT_EQ(executablePath().front(), '/');
    EXPECT_EQ(currentFolder().front(), '/');
}

}  // namespace
}  // namespace morvex::platform

namespace morvex::platform {
namespace {

TEST(CopyFile, IntoAPathThatIsNoFolderFailsWithTheReason) {
    test::TempTree t;
    t.file("a.txt", "x");
    t.file("blocker", "not a folder");
    auto copied = copyFile(t.path("a.txt"), t.path("blocker/a.txt"), Overwrite::No);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().code, ENOTDIR);
    EXPECT_EQ(t.list(), (std::vector<std::string>{"a.txt", "blocker"}));
}

}  // namespace
}  // namespace morvex::platform
