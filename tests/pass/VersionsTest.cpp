// What a backup replaces is kept in the target's versions folder, one run folder for each
// backup, and removed once older than the days asked for: only folders named exactly as
// morvex names them, never anything else. The folder is morvex's own: no pass walks or
// reports it, and a source entry of its name is a failure.

#include <algorithm>
#include <chrono>

#include "PassFixture.h"
#include "engine/pass/CopyOut.h"
#include "engine/pass/VersionNames.h"
#include "engine/platform/FileSystem.h"

namespace morvex::test {
namespace {

constexpr std::int64_t kTen = 1'700'000'000;
constexpr std::int64_t kDay = 24 * 60 * 60;
const std::string kVersions(kVersionsFolder);

// Wine marks every name that starts with a dot hidden, and no pass lists a hidden entry.
bool dotNamesListed(const std::string& folder) {
    const auto entries = platform::readFolder(folder);
    if (!entries) return false;
    for (const auto& entry : *entries) {
        if (entry.name.starts_with(".")) return !entry.hidden;
    }
    return false;
}

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class Versions : public PassTest {
protected:
    // The run folders below dst's versions folder, oldest first.
    Strings runFolders() const {
        Strings runs;
        for (const auto& entry : tree.list("dst/" + kVersions)) {
            if (entry.ends_with("/") && entry.find('/') == entry.size() - 1)
                runs.push_back("dst/" + kVersions + "/" + entry.substr(0, entry.size() - 1));
        }
        return runs;
    }
};

TEST_F(Versions, AFileReplacedTwiceGivesTwoVersionsWithTheirContentsAndTimes) {
    tree.file("src/sub/deep/a.txt", "one", kTen);
    tree.file("src/b.txt", "b", kTen);
    run(PassKind::Backup);
    EXPECT_FALSE(tree.exists("dst/" + kVersions)) << "made before a first file was kept";

    tree.file("src/sub/deep/a.txt", "two, longer", kTen + 60);
    const auto second = run(PassKind::Backup);
    tree.file("src/sub/deep/a.txt", "three", kTen + 120);
    const auto third = run(PassKind::Backup);

    EXPECT_EQ(second.versions, (VersionCounts{1, 3, 0, 0}));
    EXPECT_EQ(third.versions, (VersionCounts{1, 11, 0, 0}));
    const auto runs = runFolders();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(tree.list(runs[0]), (Strings{"sub/", "sub/deep/", "sub/deep/a.txt"}));
    EXPECT_EQ(tree.read(runs[0] + "/sub/deep/a.txt"), "one");
    EXPECT_EQ(tree.time(runs[0] + "/sub/deep/a.txt"), kTen);
    EXPECT_EQ(tree.read(runs[1] + "/sub/deep/a.txt"), "two, longer");
    EXPECT_EQ(tree.time(runs[1] + "/sub/deep/a.txt"), kTen + 60);
    EXPECT_EQ(tree.read("dst/sub/deep/a.txt"), "three");
    expectSameTree("src", "dst");
}

// Nothing but a "neuer" replaces a file; a new file and a backup of nothing keep nothing.
TEST_F(Versions, OnlyAReplacementKeepsAndZeroDaysKeepNone) {
    tree.file("src/new.txt", "new", kTen);
    tree.file("src/same.txt", "same", kTen);
    tree.file("dst/same.txt", "same", kTen);
    tree.file("src/older.txt", "source older", kTen - 60);
    tree.file("dst/older.txt", "target newer", kTen);
    EXPECT_EQ(run(PassKind::Backup).versions, VersionCounts{});
    EXPECT_FALSE(tree.exists("dst/" + kVersions));

    tree.file("src/same.txt", "changed", kTen + 60);
    options.keepVersionsDays = 0;
    EXPECT_EQ(run(PassKind::Backup).versions, VersionCounts{});
    EXPECT_EQ(tree.read("dst/same.txt"), "changed");
    EXPECT_FALSE(tree.exists("dst/" + kVersions));
}

// A version that can't be kept (here: the user has a file of the versions folder's name)
// fails its replacement, which leaves the older copy as it was; the rest goes on.
TEST_F(Versions, AVersionThatCantBeKeptFailsTheReplacementAndLeavesTheOldCopy) {
    tree.file("src/a.txt", "new", kTen + 60);
    tree.file("dst/a.txt", "old", kTen);
    tree.file("src/b.txt", "b", kTen);
    tree.file("dst/" + kVersions, "a file of the user's");
    const auto summary = run(PassKind::Backup);
    EXPECT_EQ(failedPaths(summary), (Strings{"dst/a.txt"}));
    ASSERT_EQ(summary.failures.size(), 1u);
    EXPECT_EQ(summary.failures[0].kind, FailureKind::VersionNotKept);
    EXPECT_EQ(tree.read("dst/a.txt"), "old");
    EXPECT_EQ(tree.time("dst/a.txt"), kTen);
    EXPECT_EQ(tree.read("dst/b.txt"), "b");
    EXPECT_EQ(tree.read("dst/" + kVersions), "a file of the user's");
    EXPECT_EQ(tree.list("dst"), (Strings{kVersions, "a.txt", "b.txt"}));
    EXPECT_EQ(summary.versions, VersionCounts{});
}

// Only folders named exactly as a run's, and started more than the days asked for before
// this backup, go; whatever else the versions folder holds stays, links not followed.
TEST_F(Versions, RetentionRemovesOnlyOldFoldersOfTheRunPattern) {
    const std::int64_t now = secondsNow();
    const std::string old = runFolderName(now - 31 * kDay);
    const std::string older = runFolderName(now - 400 * kDay);
    const std::string recent = runFolderName(now - 29 * kDay);
    const std::string base = "dst/" + kVersions + "/";
    tree.file(base + old + "/a.txt", "12345");
    tree.file(base + old + "/sub/b.txt", "678");
    tree.folder(base + older);
    tree.file(base + recent + "/a.txt", "recent");
    tree.file("elsewhere/c.txt", "not morvex's");
    struct Kept {
        std::string name;
        bool folder;
    };
    const std::vector<Kept> kept = {
        {"notiz.txt", false},
        {old.substr(0, 18), true},  // one digit short
        {"x" + old, true},
        {"2020-02-30 10.00.00", true},  // no such day
        {"2020-01-01 24.00.00", true},  // no such hour
        {"2020-01-01_10.00.00", true},  // another separator
#ifndef _WIN32
        // Names Windows can't hold.
        {old + " ", true},  // one character more
        {"2020-01-01 10:00:00", true},
#endif
        {runFolderName(now - 60 * kDay), false},  // a file named like a run
    };
    for (const auto& k : kept) {
        if (k.folder) {
            tree.file(base + k.name + "/x.txt", "x");
        } else {
            tree.file(base + k.name, "x");
        }
    }
    // A link named like a run, to a folder of the user's: Linux only, since the Windows
    // build's tests run under Wine, whose links to folders don't keep here as Windows' do.
    const std::string linked = runFolderName(now - 90 * kDay);
#ifndef _WIN32
    tree.link(base + linked, tree.path("elsewhere"));
#endif

    options.keepVersionsDays = 0;
    EXPECT_EQ(run(PassKind::Backup).versions, VersionCounts{});
    options.keepVersionsDays = 30;
    EXPECT_EQ(run(PassKind::Check).versions, VersionCounts{});
    EXPECT_TRUE(tree.exists(base + old));

    const auto summary = run(PassKind::Backup);
    EXPECT_EQ(summary.versions, (VersionCounts{0, 0, 2, 8}));
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_FALSE(tree.exists(base + old));
    EXPECT_FALSE(tree.exists(base + older));
    EXPECT_EQ(tree.read(base + recent + "/a.txt"), "recent");
    for (const auto& k : kept) {
        EXPECT_TRUE(tree.exists(base + k.name + (k.folder ? "/x.txt" : ""))) << k.name;
    }
#ifndef _WIN32
    EXPECT_TRUE(tree.exists(base + linked));
#endif
    EXPECT_EQ(tree.read("elsewhere/c.txt"), "not morvex's");
}

// Once versions are kept, neither pass sees them, and a second backup has nothing to do.
TEST_F(Versions, ChecksAndBackupsNeverListTheVersionsFolder) {
    tree.file("src/a.txt", "new", kTen + 60);
    tree.file("dst/a.txt", "old", kTen);
    run(PassKind::Backup);
    ASSERT_EQ(runFolders().size(), 1u);
    for (const auto kind : {PassKind::Check, PassKind::Backup}) {
        const auto summary = run(kind);
        EXPECT_TRUE(rows().empty());
        EXPECT_TRUE(summary.failures.empty());
        EXPECT_EQ(summary.versions, VersionCounts{});
    }
    // Backed up again elsewhere, the target is a source like any other but for that folder.
    tree.folder("copy");
    const auto summary = run(PassKind::Backup, "dst", "copy");
    EXPECT_EQ(failedPaths(summary),
              dotNamesListed(tree.path("dst")) ? Strings{"dst/" + kVersions} : Strings{});
    EXPECT_EQ(rows(), (Rows{{"neu", "dst", "a.txt"}}));
    EXPECT_EQ(tree.list("copy"), (Strings{"a.txt"}));
}

// At the top of the source the name is reserved, file or folder, in either pass; further
// down it is a name like any other.
TEST_F(Versions, ASourceEntryOfTheReservedNameAtTheTopIsAFailureNotBackedUp) {
    struct Case {
        const char* what;
        bool folder;
        PassKind kind;
    };
    for (const Case c : {Case{"folder, check", true, PassKind::Check},
                         Case{"folder, backup", true, PassKind::Backup},
                         Case{"file, backup", false, PassKind::Backup}}) {
        SCOPED_TRACE(c.what);
        TempTree trees;
        Workspace view(trees.root());
        const std::string top = trees.path("src/" + kVersions);
        if (c.folder) {
            trees.file("src/" + kVersions + "/x.txt", "x", kTen);
        } else {
            trees.file("src/" + kVersions, "x", kTen);
        }
        trees.file("src/sub/" + kVersions + "/y.txt", "y", kTen);
        trees.folder("dst");
        if (!dotNamesListed(trees.path("src")))
            GTEST_SKIP() << "names starting with a dot are hidden here";
        Recorder seen;
        PassOptions asked;
        asked.kind = c.kind;
        const auto summary = Passes::run({trees.path("src"), trees.path("dst"), {}, asked}, seen);
        ASSERT_EQ(summary.failures.size(), 1u);
        EXPECT_EQ(summary.failures[0].path, top);
        EXPECT_EQ(summary.failures[0].kind, FailureKind::ReservedName);
        ASSERT_EQ(seen.results.count(), 1u);
        EXPECT_EQ(seen.results.row(0).name, "y.txt");
        const Strings copied =
            c.kind == PassKind::Backup
                ? Strings{"sub/", "sub/" + kVersions + "/", "sub/" + kVersions + "/y.txt"}
                : Strings{"sub/", "sub/" + kVersions + "/"};
        EXPECT_EQ(trees.list("dst"), copied);
    }
}

// "kopieren" replaces a file of the chosen folder, as it always did: it keeps no versions.
TEST_F(Versions, CopyingResultsOutKeepsNoVersions) {
    tree.file("src/a.txt", "new", kTen);
    tree.file("out/a.txt", "old", kTen - 60);
    const auto failures = copyOut({tree.path("src/a.txt")}, tree.path("out"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, FailureKind::AlreadyInFolder);
    EXPECT_EQ(tree.list("out"), (Strings{"a.txt"}));
}

TEST(RunFolderNames, ReadBackOnlyAsWritten) {
    for (const std::int64_t t : {kTen, kTen + 1, std::int64_t{0}, std::int64_t{4102444799}}) {
        const std::string name = runFolderName(t);
        EXPECT_EQ(name.size(), 19u) << name;
        EXPECT_EQ(runFolderTime(name), t) << name;
    }
    for (const char* name :
         {"", "2020-01-01 10.00.0", "2020-01-01 10.00.000", "2020-1-01 10.00.00",
          "2020-13-01 10.00.00", "2020-00-10 10.00.00", "2021-02-29 10.00.00",
          "2020-01-01 10.60.00", "2020-01-01T10.00.00", "２020-01-01 10.00.00"}) {
        EXPECT_EQ(runFolderTime(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace morvex::test
