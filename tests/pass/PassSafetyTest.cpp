// A backup harms nothing it does not own, writes nowhere outside its target, grants no
// more than its source, and never leaves a copy under its name that is not whole.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "PassFixture.h"
#include "engine/platform/FileSystem.h"
#include "support/FileLimit.h"

namespace morvex::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kTen = 1'700'000'000;

// The two extra names exist only in the target, one beside a file that gets replaced and one with
// no such file. A backup may neither write over them nor clear them away. The second pass starts
// from the result of the first, with nothing left to copy.
TEST_F(PassTest, FilesNamedLikeTemporaryFilesSurviveTwoBackups) {
    tree.file("src/a.txt", "new", kTen);
    tree.file("dst/a.txt", "old", kTen - 60);
    const Strings users = {".a.txt.morvex-part", ".gone.txt.morvex-part"};
    for (const auto& name : users) tree.file("dst/" + name, "the user's own");
    for (int pass = 0; pass < 2; ++pass) {
        const auto summary = run(PassKind::Backup);
        EXPECT_TRUE(summary.failures.empty());
    }
    for (const auto& name : users) EXPECT_EQ(tree.read("dst/" + name), "the user's own") << name;
    EXPECT_EQ(tree.read("dst/a.txt"), "new");
}

// Only "." and ".." are no entries: a file or folder whose name merely begins with dots is
// the user's like any other.
TEST_F(PassTest, NamesBeginningWithDotsAreBackedUp) {
    for (const char* name : {"..config", "...", ".x", "..d/in.txt", "..d/..."}) {
        tree.file(std::string("src/") + name, name, kTen);
    }
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    // The list is in byte order, where a dot comes before letters: "..." leads, and ".x" comes
    // after everything that begins with two dots.
    EXPECT_EQ(tree.list("dst"),
              (Strings{"...", "..config", "..d/", "..d/...", "..d/in.txt", ".x"}));
    expectSameTree("src", "dst");
}

TEST_F(PassTest, ATargetFolderSwappedForALinkMidPassLeadsNoCopyOutside) {
    tree.file("src/sub/a.txt", "a");
    tree.file("src/sub/b.txt", "b");
    tree.folder("dst/sub");
    tree.folder("outside");
    // The swap comes when the row for a.txt is recorded, so before its copy, with the walk already
    // inside sub. The real folder becomes dst/moved, and its old name now links to the folder
    // outside.
    recorder.onResult = [this](const ResultRow& row) {
        if (row.name != "a.txt") return;
        fs::rename(tree.path("dst/sub"), tree.path("dst/moved"));
        tree.link("dst/sub", "../outside");
    };
    run(PassKind::Backup);
    EXPECT_TRUE(tree.list("outside").empty());
    // Both copies arrive in moved: writing follows the folder first entered, not whatever its path
    // leads to later. The link is listed as plain "sub", without a slash.
    EXPECT_EQ(tree.list("dst"), (Strings{"moved/", "moved/a.txt", "moved/b.txt", "sub"}));
}

TEST_F(PassTest, ACopyGrantsNoMoreThanItsSource) {
    if (!runningAsRoot()) GTEST_SKIP() << "only root makes copies owned by someone else";
    // `owner`, `group` and `mode` are set on the source; `copied` is the mode its copy must end up
    // with. In octal a leading 4 is the set-user bit and a leading 2 the set-group bit, so 04755
    // coming down to 0755 loses that bit alone.
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        unsigned mode, copied;
    };
    const Case cases[] = {
        {"user-setuid", 65534, 0, 04755, 0755},   // would run as root
        {"group-setgid", 0, 65534, 02755, 0755},  // would run with root's group
        {"root-setuid", 0, 0, 04755, 04755},      // owner and group kept: nothing granted
    };
    for (const auto& c : cases) {
        tree.file(std::string("src/") + c.name, "#!/bin/sh\n");
        ASSERT_EQ(::chown(tree.path(std::string("src/") + c.name).c_str(), c.owner, c.group), 0);
        // The mode is set after the owner, because changing the owner can clear the set-user and
        // set-group bits.
        tree.setMode(std::string("src/") + c.name, c.mode);
    }
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    for (const auto& c : cases) {
        EXPECT_EQ(tree.mode(std::string("dst/") + c.name), c.copied) << c.name;
    }
}

// 0777 shows that the usual process mask takes nothing away: under a mask of 022 a plainly created
// folder would end at 0755. 0555 shows that a folder without write permission still receives its
// file.
TEST_F(PassTest, ACreatedFolderTakesItsSourcesPermissions) {
    const std::pair<const char*, unsigned> folders[] = {
        {"private", 0700}, {"group", 0750}, {"open", 0777}, {"readonly", 0555}};
    for (const auto& [name, mode] : folders) {
        // The file goes in before the mode is set, since a folder at 0555 takes no new file from
        // an ordinary user.
        tree.file(std::string("src/") + name + "/in.txt", name);
        tree.setMode(std::string("src/") + name, mode);
    }
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    for (const auto& [name, mode] : folders) {
        EXPECT_EQ(tree.mode(std::string("dst/") + name), mode) << name;
        EXPECT_EQ(tree.read(std::string("dst/") + name + "/in.txt"), name);
    }
}

TEST_F(PassTest, ASourceThatChangesWhileCopiedLeavesNoCopyUnderItsName) {
    // 9 MiB, long enough for the copy to report a piece while it is still under way.
    const std::string big(9 << 20, 'x');
    struct Case {
        const char* name;
        bool targetHasOlderCopy;
        std::function<void(const std::string& path)> change;
    };
    const Case cases[] = {
        {"grows", false, [](const std::string& p) { std::ofstream(p, std::ios::app) << "more"; }},
        {"shrinks", false, [](const std::string& p) { fs::resize_file(p, 1 << 20); }},
        {"grows over an older copy", true,
         [](const std::string& p) { std::ofstream(p, std::ios::app) << "more"; }},
        // Only its size tells then: a copy cut at the old size would look whole.
        {"grows and gets its old time back", false,
         [](const std::string& p) {
             const auto time = fs::last_write_time(p);
             // The stream is a temporary, closed at the end of its statement, so the four added
             // bytes are written before the old time is put back. The other way round, the write
             // would set a new time again.
             std::ofstream(p, std::ios::app) << "more";
             fs::last_write_time(p, time);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dst = std::string("dst-") + c.name;
        // Written afresh for each case, which undoes the change the case before made to it.
        tree.file("src/big.bin", big, kTen);
        tree.folder(dst);
        if (c.targetHasOlderCopy) tree.file(dst + "/big.bin", "the older copy", kTen - 60);
        bool changed = false;
        recorder.onCopyAdvanced = [&](std::uint64_t) {
            // `exchange` hands back the old value and sets true, so the change is made on the
            // first piece only.
            if (!std::exchange(changed, true)) c.change(tree.path("src/big.bin"));
        };
        const auto summary = run(PassKind::Backup, "src", dst);
        EXPECT_EQ(failedPaths(summary), (Strings{"src/big.bin"}));
        if (c.targetHasOlderCopy) {
            EXPECT_EQ(tree.read(dst + "/big.bin"), "the older copy");
        } else {
            // Empty means that no partial file is left under a temporary name either.
            EXPECT_TRUE(tree.list(dst).empty());
        }
        // The hook refers to `changed` and `c`, which end with this round, and the next run needs
        // a source that holds still. That run then copies the changed source whole.
        recorder.onCopyAdvanced = nullptr;
        EXPECT_TRUE(run(PassKind::Backup, "src", dst).failures.empty());
        expectSameTree("src", dst);
    }
}

TEST_F(PassTest, AStopAbandonsTheCopyInHandAndTheNextBackupFinishes) {
    const std::string big(9 << 20, 'x');
    static std::atomic<bool> stop = false;  // outlives the fixture's passes
    // The pass gets a pointer, so a value set by the hook in mid-copy reaches the running pass.
    options.stop = &stop;
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "replacing an older copy" : "new");
        const std::string dst = older ? "dst-older" : "dst-new";
        tree.file("src/a.txt", "a", kTen);
        tree.file("src/big.bin", big, kTen);
        tree.file("src/z.txt", "z", kTen);
        tree.folder(dst);
        if (older) tree.file(dst + "/big.bin", "the older copy", kTen - 60);
        // The flag is static and shared by both rounds, so each begins by clearing it.
        stop = false;
        // Inside the copy of big.bin, past its first piece.
        recorder.onCopyAdvanced = [&](std::uint64_t bytes) { stop = stop || bytes > 1 << 20; };
        const auto summary = run(PassKind::Backup, "src", dst);
        EXPECT_TRUE(summary.stopped);
        EXPECT_EQ(recorder.status, PassStatus::Stopped);
        // Being stopped is told by the summary and the status, not as a failure of the file in
        // hand.
        EXPECT_TRUE(summary.failures.empty());
        if (older) {
            // a.txt comes before big.bin and is finished; z.txt comes after it and is not reached.
            // The exact list also rules out a partial file and a versions folder.
            EXPECT_EQ(tree.list(dst), (Strings{"a.txt", "big.bin"}));
            EXPECT_EQ(tree.read(dst + "/big.bin"), "the older copy");
        } else {
            EXPECT_EQ(tree.list(dst), (Strings{"a.txt"}));
        }

        stop = false;
        recorder.onCopyAdvanced = nullptr;
        const auto next = run(PassKind::Backup, "src", dst);
        EXPECT_FALSE(next.stopped);
        EXPECT_EQ(recorder.status, PassStatus::Done);
        EXPECT_TRUE(next.failures.empty());
        expectSameTree("src", dst);
    }
}

TEST_F(PassTest, ADeepTreeBacksUpWholeWithTheUsualLimitOfOpenFiles) {
    // One level at a time: TempTree::file would look at every folder above each file.
    std::string folder = tree.path("src");
    // Keeping one folder open per level in both trees would take 1,400 open files, more than the
    // 1,024 allowed below.
    for (int level = 0; level < 700; ++level) {
        folder += "/d";
        fs::create_directory(folder);
        std::ofstream(folder + "/f") << level;
    }
    PassSummary summary;
    {
        // The limit lives for this block only, so the listing of both trees afterwards runs
        // without it.
        const FileLimit limit(1024);
        summary = run(PassKind::Backup);
    }
    EXPECT_TRUE(summary.failures.empty());
    // One file "f" in each of the 700 folders.
    EXPECT_EQ(summary.filesCopied, 700u);
    EXPECT_EQ(tree.list("dst"), tree.list("src"));
}

TEST_F(PassTest, AFileNamedLikeAFolderEntryInTheTargetDoesNotHideTheFolder) {
    tree.file("src/x/in.txt", "in");
    // Listings write a folder x as "[x]", so this file reads just like the entry of that folder.
    // If the two were confused, dst/x would seem to be there already and in.txt would have nowhere
    // to go.
    tree.file("dst/[x]", "the user's file");
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(tree.read("dst/x/in.txt"), "in");
    EXPECT_EQ(tree.read("dst/[x]"), "the user's file");
}

}  // namespace
}  // namespace morvex::test
