/*
 * Checks the platform layer's file operations on real entries in a temporary folder: reading
 * folders, telling kinds apart, copying, naming temporary files and reading or replacing a file
 * whole. A test builds its tree with TempTree, makes the call, then compares the returned value or
 * errno with what lies on disk; listing the target folder shows that no temporary file stayed
 * behind. Results come in two senses: copyFile() and readFile() are true on success, while
 * writeFileAtomic() returns an error, so there true means failure. Tests that need a permission to
 * be denied skip themselves under root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "support/TempTree.h"

namespace morvex::platform {
namespace {

using test::TempTree;

TEST(FileTimes, ComparedInTwoSecondSteps) {
    struct Case {
        std::int64_t a, b;
        TimeOrder order;
    };
    // Times are equal when they fall into the same two-second step, rounded down: 36001 and 36000
    // both give step 18000, 36002 gives 18001. Below zero, -1 and -2 both give step -1. Rounding
    // towards zero would put -1 into step 0 instead, which breaks both the fourth and the fifth
    // case.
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
    // A folder is read in no particular order. Sorted by bytes the names are f.txt, ln, pipe, sub,
    // which is what the indexes below rely on.
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "f.txt");
    EXPECT_EQ(entries[0].kind, EntryKind::File);
    EXPECT_EQ(entries[1].kind, EntryKind::Link);
    EXPECT_EQ(entries[2].kind, EntryKind::Other);
    EXPECT_EQ(entries[3].kind, EntryKind::Folder);
}

// The walk reads a listing through the handle's own descriptor: a second read starts over.
TEST(ReadFolder, AnOpenFolderListedAgainGivesItsWholeListing) {
    TempTree t;
    t.file("a.txt");
    t.folder("sub");
    auto folder = openFolder(t.root());
    ASSERT_TRUE(folder);
    // Reads the same open handle on each call. The call returns an error if there was one, hence
    // EXPECT_FALSE, and each name is copied into a string of its own.
    const auto names = [&] {
        std::vector<std::string> listed;
        EXPECT_FALSE(
            readFolder(*folder, [&](const FolderEntryView& e) { listed.emplace_back(e.name); }));
        std::sort(listed.begin(), listed.end());
        return listed;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "sub"}));
    // Added between the two reads, so the second must both start from the beginning and see the
    // new entry. Going on from where the first read ended would lose a.txt and sub.
    t.file("b.txt");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
}

TEST(ReadFolder, MissingFolderIsAnError) {
    TempTree t;
    auto read = readFolder(t.path("nope"));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, ENOENT);
    EXPECT_FALSE(read.error().reason().empty());
}

TEST(ReadAhead, GivesTheSubfoldersOnlyAndNothingForAFolderItCantRead) {
    TempTree t;
    t.folder("top/b");
    t.folder("top/a");
    t.file("top/f.txt");
    // The link's text is relative to top, so it leads to the folder top/a. Were it followed, "ln"
    // would show up among the subfolders.
    t.link("top/ln", "a");
    auto read = readAhead(t.path("top"));
    std::sort(read.subfolders.begin(), read.subfolders.end());
    EXPECT_EQ(read.subfolders, (std::vector<std::string>{"a", "b"}));
    // Two folders, a file and a link make four. The lower bound leaves open whether the dot
    // entries are counted too.
    EXPECT_GE(read.entries, 4u);
    // A link in place of a folder is not followed.
    for (const char* unread : {"missing", "top/f.txt", "top/ln"}) {
        const auto nothing = readAhead(t.path(unread));
        EXPECT_TRUE(nothing.subfolders.empty()) << unread;
        EXPECT_EQ(nothing.entries, 0u) << unread;
    }
}

TEST(PathKinds, LinksAreNotFollowed) {
    TempTree t;
    t.folder("dir");
    t.link("dirlink", "dir");
    EXPECT_TRUE(isFolder(t.path("dir")));
    EXPECT_FALSE(isFolder(t.path("dirlink")));
    // Unlike isFolder(), this one follows the link: a link to a folder can be entered although it
    // is no folder itself.
    EXPECT_TRUE(canEnterFolder(t.path("dirlink")));
    EXPECT_EQ(entryInfo(t.path("dirlink"))->kind, EntryKind::Link);
    EXPECT_FALSE(canEnterFolder(t.path("missing")));
}

TEST(CopyFile, KeepsContentsTimeAndPermissions) {
    TempTree t;
    // The odd second matters: a copy that kept times only in two-second steps would fail the exact
    // comparison below.
    t.file("src/a.txt", "hello", 1000000001);
    t.setMode("src/a.txt", 0640);
    t.folder("dst");
    auto copied = copyFile(t.path("src/a.txt"), t.path("dst/a.txt"), Overwrite::No);
    ASSERT_TRUE(copied) << copied.error().reason();
    // On success the result holds the number of bytes copied, five for "hello".
    EXPECT_EQ(*copied, 5u);
    EXPECT_EQ(t.read("dst/a.txt"), "hello");
    EXPECT_EQ(t.time("dst/a.txt"), 1000000001);
    EXPECT_EQ(t.mode("dst/a.txt"), 0640u);
    EXPECT_EQ(t.list("dst"), std::vector<std::string>{"a.txt"});
}

// A copy is created with its source's bits where the umask lets it, and given them
// afterwards where it doesn't.
TEST(CopyFile, TakesItsSourcesPermissionsWhateverTheUmask) {
    TempTree t;
    // Under umask 077 a file created as 0644 gets only 0600 and needs its bits set afterwards.
    // 0444 has no write bit for the owner, yet its copy must still be filled.
    const unsigned modes[] = {0600, 0640, 0644, 0664, 0666, 0700, 0755, 0777, 0444};
    for (const unsigned mode : modes) {
        // The number is written in decimal, so mode 0644 is the file "420" and umask 022 below the
        // folder "dst18". The names need only be distinct and built alike in all three loops.
        const std::string name = "src/" + std::to_string(mode);
        t.file(name, "x");
        t.setMode(name, mode);
    }
    for (const mode_t mask : {022, 077, 0}) {
        const std::string target = "dst" + std::to_string(mask);
        t.folder(target);
        // The umask belongs to the whole process, so it is changed around the copies only. The
        // loop uses EXPECT, not ASSERT, because returning early would leave the changed mask to
        // later tests.
        const mode_t before = ::umask(mask);
        for (const unsigned mode : modes) {
            const std::string name = std::to_string(mode);
            auto copied =
                copyFile(t.path("src/" + name), t.path(target + "/" + name), Overwrite::No);
            EXPECT_TRUE(copied) << name << ": " << copied.error().reason();
        }
        ::umask(before);
        for (const unsigned mode : modes) {
            EXPECT_EQ(t.mode(target + "/" + std::to_string(mode)), mode)
                << "umask " << mask << ", mode " << mode;
        }
    }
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
    // Opening this target for writing would be refused to an ordinary user, so the copy can't
    // depend on the target's own write bit.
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
    // readlink() adds no NUL. The zeroed buffer, much longer than the 11 characters expected,
    // supplies the one EXPECT_STREQ needs.
    char text[64] = {};
    ASSERT_GT(::readlink(t.path("dst/ln").c_str(), text, sizeof text), 0);
    EXPECT_STREQ(text, "../real.txt");
}

TEST(CopyFile, FailureLeavesNoFileBehind) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions";
    TempTree t;
    t.file("secret.txt", "x");
    t.setMode("secret.txt", 0);
    t.folder("dst");
    ASSERT_FALSE(copyFile(t.path("secret.txt"), t.path("dst/secret.txt"), Overwrite::Yes));
    // Neither the target's name nor a temporary one may remain once the source has turned out to
    // be unreadable.
    EXPECT_TRUE(t.list("dst").empty());
}

TEST(CopyFile, IntoAReadOnlyFolderFailsWithTheReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempTree t;
    t.file("a.txt", "x");
    t.folder("ro");
    // 0555 lets the folder be entered and listed, but no entry can be created in it.
    t.setMode("ro", 0555);
    auto copied = copyFile(t.path("a.txt"), t.path("ro/a.txt"), Overwrite::No);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().code, EACCES);
}

TEST(CopyFile, FilesNamedLikeTemporaryFilesAreNeverTouched) {
    // Names that morvex once used for its temporary files, or that look like its own: a
    // user's files all the same.
    TempTree t;
    const std::vector<std::string> users = {".a.txt.morvex-part", ".b.txt.morvex-part",
                                            ".morvex-tmp-00000000-1-0123456789abcdef.part"};
    t.file("a.txt", "whole", 2000000000);
    t.file("b.txt", "new", 2000000000);
    t.file("dst/a.txt", "old");
    for (const auto& name : users) t.file("dst/" + name, "the user's own");
    // One copy replaces a file and the next creates one, so both ways of writing run beside the
    // user's files.
    ASSERT_TRUE(copyFile(t.path("a.txt"), t.path("dst/a.txt"), Overwrite::Yes));
    ASSERT_TRUE(copyFile(t.path("b.txt"), t.path("dst/b.txt"), Overwrite::No));
    EXPECT_EQ(t.read("dst/a.txt"), "whole");
    EXPECT_EQ(t.read("dst/b.txt"), "new");
    for (const auto& name : users) EXPECT_EQ(t.read("dst/" + name), "the user's own") << name;
    // The three user files and the two copies, five in all: a sixth name would be a temporary file
    // left behind.
    EXPECT_EQ(t.list("dst").size(), users.size() + 2);
}

// The pid of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // _exit() ends the child without running the exit handlers or flushing the output buffers it
    // inherited from the test program.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The wait has to come first: until it is collected, an ended child still exists as a zombie,
    // and kill() with signal 0 would still find it.
    return child;
}

// The dashes on both sides make the search exact: "-123-" isn't found in "-1234-", as a bare "123"
// would be.
std::string pidPart(pid_t pid) {
    std::string part(1, '-');
    part.append(std::to_string(pid)).push_back('-');
    return part;
}

TEST(TemporaryNames, OnlyAnEndedProcesssExactNameIsALeftover) {
    const std::string mine = temporaryName();
    EXPECT_NE(mine, temporaryName());
    EXPECT_LT(mine.size(), 64u);
    EXPECT_EQ(mine.front(), '.');
    EXPECT_FALSE(isLeftoverName(mine)) << "this process is alive";

    const std::string self = pidPart(::getpid());
    const auto at = mine.find(self);
    ASSERT_NE(at, std::string::npos) << mine;
    std::string ended = mine;
    // Only the process number changes. The machine's tag and the rest stay genuine, so the verdict
    // turns on whether that process is alive.
    ended.replace(at, self.size(), pidPart(endedProcess()));
    EXPECT_TRUE(isLeftoverName(ended)) << ended;

    const auto machine = mine.substr(0, at);  // ".morvex-tmp-" and this machine's tag
    const std::string rest = ended.substr(at);
    // Each name spoils one thing in a name that was just accepted: a character added at the end or
    // the front, one cut off, a leading zero in the process number ("-0123-" for "-123-"), or a
    // capital letter in place of the last character before ".part".
    const std::vector<std::string> others = {
        ended + "x",
        "x" + ended,
        ended.substr(0, ended.size() - 1),
        ".morvex-tmp-0badf00d" + rest,  // another machine: its process may be running
        machine + "-0" + rest.substr(1),
        ended.substr(0, ended.size() - 6) + "A.part",
        ".a.txt.morvex-part",
    };
    for (const auto& name : others) EXPECT_FALSE(isLeftoverName(name)) << name;
}

// A name of this machine whose process number is `pid`.
std::string temporaryNameOf(pid_t pid) {
    std::string name = temporaryName();
    // The name must hold the caller's own process number, or find() gives npos and replace()
    // throws std::out_of_range. In the child forked by nobodysVerdict() that is the child's
    // number, not its parent's.
    const std::string self = pidPart(::getpid());
    return name.replace(name.find(self), self.size(), pidPart(pid));
}

// What a process of the user "nobody" makes of the temporary name of `living`, a process
// of another user: 0 no leftover, 1 a leftover, 2 it could not become nobody.
int nobodysVerdict(pid_t living) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, setgid() to another group would
        // be refused.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(isLeftoverName(temporaryNameOf(living)) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has given no verdict, so it counts as 2 and not as "no leftover".
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

// The system refuses to signal another user's process, which is then still alive: its
// temporary files are its own.
TEST(TemporaryNames, ALivingProcessOfAnotherUserIsNoLeftoverOwner) {
    if (::geteuid() == 0) {
        // Root may signal any process, so the refusal only shows when nobody asks about this one.
        // A 2, no change of user, fails the test as well.
        EXPECT_EQ(nobodysVerdict(::getpid()), 0);
        return;
    }
    // Signal 0 sends nothing and only checks. Success means process 1 may be signalled from here,
    // and an errno other than EPERM doesn't prove that it exists; neither case can show the
    // refusal.
    if (::kill(1, 0) == 0 || errno != EPERM) GTEST_SKIP() << "no process of another user known";
    EXPECT_FALSE(isLeftoverName(temporaryNameOf(1)));
}

TEST(WriteFileAtomic, ReplacesTheWholeFile) {
    TempTree t;
    // Longer than the new text, so that writing over it in place without cutting it would leave a
    // visible tail.
    t.file("s.ini", "old contents that are longer");
    ASSERT_FALSE(writeFileAtomic(t.path("s.ini"), "new"));
    EXPECT_EQ(t.read("s.ini"), "new");
    EXPECT_EQ(t.list(), std::vector<std::string>{"s.ini"});
}

TEST(WriteFileAtomic, RefusesAReadOnlyFileOrFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes regardless of permissions";
    TempTree t;
    t.file("ro.ini", "keep");
    t.setMode("ro.ini", 0444);
    // True is the error here. Unlike copyFile() with Overwrite::Yes, which replaces a 0444 target,
    // this call respects the file's missing write bit.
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
    // Sets the size without writing the contents. The two files lie on either side of the limit:
    // exactly kMostFileBytes is accepted, one byte more gives EFBIG.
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
    // Moving a finished regular file onto the name would have succeeded and removed the FIFO, so
    // its kind is checked as well as the error.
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
    // A file in the middle of the path gives ENOTDIR, not the ENOENT of a missing folder, so the
    // reason shown to the user tells the two apart.
    EXPECT_EQ(copied.error().code, ENOTDIR);
    EXPECT_EQ(t.list(), (std::vector<std::string>{"a.txt", "blocker"}));
}

}  // namespace
}  // namespace morvex::platform
