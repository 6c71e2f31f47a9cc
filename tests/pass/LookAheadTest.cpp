// A pass gives the same results in the same order, the same progress, the same failures at
// the same places, and leaves the same target tree, whether its walk looks at every entry
// itself or threads look at the entries ahead of it.

#include <filesystem>
#include <functional>

#include "PassFixture.h"
#include "engine/listing/FolderListing.h"
#include "engine/pass/LookAhead.h"
#include "engine/pass/TargetNames.h"

namespace morvex::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kTen = 1'700'000'000;
constexpr unsigned kSeveral = 4;
// Too large for the threads that copy besides the walk: the walk copies it itself.
constexpr std::size_t kLarge = (1 << 20) + 1;

// One file of each kind of result, one the passes leave alone, and one only a check by
// contents finds, in `folder` of both trees.
void fileOfEachKind(TempTree& t, const std::string& source, const std::string& target, int n) {
    const auto name = [&](std::string kind) { return '/' + kind.append(std::to_string(n)); };
    t.file(source + name("new"), "new", kTen);
    t.file(source + name("newer"), "newer", kTen);
    t.file(target + name("newer"), "older", kTen - 60);
    t.file(source + name("other"), "other", kTen - 60);
    t.file(target + name("other"), "later", kTen);
    t.file(source + name("same"), "same", kTen);
    t.file(target + name("same"), "same", kTen);
    t.file(source + name("inside"), "inside", kTen);
    t.file(target + name("inside"), "insidE", kTen);
}

struct TreeCase {
    const char* name;
    // Builds the source "src", and the target under the name given, the same each time.
    std::function<void(TempTree&, const std::string& target)> build;
    bool backup = true;  // a backup too, not the check alone
};

void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << c.name;
}

const TreeCase kTrees[] = {
    {"Deep",
     [](TempTree& t, const std::string& target) {
         std::string folder;
         for (int level = 0; level < 40; ++level) {
             folder += "/d";  // short: 40 levels stay within the paths Windows tools take
             fileOfEachKind(t, "src" + folder, target + folder, level);
         }
     }},
    {"Flat",
     [](TempTree& t, const std::string& target) {
         // More entries than are ever looked at ahead at once.
         for (int i = 0; i < 400; ++i) fileOfEachKind(t, "src", target, i);
     }},
    {"EmptyFolders",
     [](TempTree& t, const std::string& target) {
         t.folder(target);
         for (int i = 0; i < 30; ++i) t.folder("src/empty" + std::to_string(i) + "/inner");
         t.folder(target + "/empty7");
         t.file("src/empty9/inner/only.txt", "", kTen);
     }},
    {"ManySmallFolders",
     [](TempTree& t, const std::string& target) {
         for (int i = 0; i < 300; ++i) {
             const std::string folder = "/f" + std::to_string(i);
             fileOfEachKind(t, "src" + folder, target + folder, i);
             if (i % 3 == 0) t.file("src" + folder + "/[bracketed]", "file", kTen);
         }
     }},
    {"OnlyReplacementsInManyFolders",
     [](TempTree& t, const std::string& target) {
         // Copies over older files may still be made after the walk has left their folder.
         for (int i = 0; i < 30; ++i) {
             for (int j = 0; j < 3; ++j) {
                 const std::string name = "/r" + std::to_string(i) + "/f" + std::to_string(j);
                 t.file("src" + name, "newer", kTen);
                 t.file(target + name, "older", kTen - 60);
             }
         }
     }},
    {"LargeFilesAmongSmallOnes",
     [](TempTree& t, const std::string& target) {
         const std::string large(kLarge, 'x');
         for (int i = 0; i < 40; ++i) {
             fileOfEachKind(t, "src", target, i);
             if (i % 10 == 5) t.file("src/large" + std::to_string(i), large, kTen);
         }
         t.file(target + "/large15", "older", kTen - 60);
     }},
    {"Failures",
     [](TempTree& t, const std::string& target) {
         fileOfEachKind(t, "src", target, 0);
         // A folder the target can't get, a file where the target has a folder.
         t.file("src/blocked/a.txt", "a", kTen);
         t.file(target + "/blocked", "a file in the way", kTen);
         t.file("src/x", "x", kTen);
         t.folder(target + "/x");
         for (int i = 1; i < 100; ++i) fileOfEachKind(t, "src/after", target + "/after", i);
     }},
#ifndef _WIN32
    {"AFolderOf200000Entries",
     [](TempTree& t, const std::string& target) {
         if (!t.exists("src/big")) {
             for (int i = 0; i < 200'000; ++i) t.file("src/big/" + std::to_string(i));
         }
         // Every tenth in the target, older, newer or the same.
         for (int i = 0; i < 200'000; i += 10) {
             const std::string name = "/big/" + std::to_string(i);
             t.file(target + name, "", kTen + (i % 3 - 1) * 60);
             t.setTime("src" + name, kTen);
         }
     },
     false},
#endif
};

class LookAheadTest : public PassTest, public ::testing::WithParamInterface<TreeCase> {
protected:
    struct Outcome {
        Rows rows;
        Strings failures;
        std::vector<int> positions;
    };

    Outcome runWith(unsigned threads, PassKind kind, const std::string& target, bool read) {
        options.threads = threads;
        options.contents = options.verify = read;
        recorder.positions.clear();
        const auto summary = run(kind, "src", target);
        auto failures = failedPaths(summary);
        // Named by the target they were met in: "one" and "two" stand for the same place.
        for (auto& path : failures) {
            if (path.starts_with(target + "/")) path = "dst" + path.substr(target.size());
        }
        return {rows(), failures, recorder.positions};
    }
};

TEST_P(LookAheadTest, GivesWhatTheWalkAloneGives) {
    const auto& c = GetParam();
    c.build(tree, "one");
    c.build(tree, "two");
    // A check by contents and a plain one, then a backup that proves its copies: it makes
    // what a plain one makes, and reads them all back.
    const std::pair<PassKind, bool> passes[] = {
        {PassKind::Check, true}, {PassKind::Check, false}, {PassKind::Backup, true}};
    for (const auto& [kind, read] : passes) {
        if (kind == PassKind::Backup && !c.backup) continue;
        SCOPED_TRACE(kind == PassKind::Check ? "check" : "backup");
        SCOPED_TRACE(read ? "contents read" : "times only");
        const auto alone = runWith(1, kind, "one", read);
        const auto ahead = runWith(kSeveral, kind, "two", read);
        EXPECT_FALSE(alone.rows.empty());
        EXPECT_TRUE(alone.rows == ahead.rows);
        EXPECT_EQ(alone.failures, ahead.failures);
        EXPECT_TRUE(alone.positions == ahead.positions);
        expectSameTree("one", "two");
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, LookAheadTest, ::testing::ValuesIn(kTrees),
                         [](const auto& info) { return std::string(info.param.name); });

// Each folder's looks are its own: whatever the folder before left behind, the walk takes
// only what was found in the folder in hand, and waits for what is not found yet.
TEST(LookAhead, EveryFolderIsLookedAtAfresh) {
    constexpr int kFolders = 200, kFiles = 100;
    TempTree t;
    for (int i = 0; i < kFolders; ++i) {
        const std::string contents(static_cast<std::size_t>(i) + 1, 'x');
        const std::string folder = std::to_string(i) + '/';
        for (int j = 0; j < kFiles; ++j) {
            const std::string name = folder + std::to_string(j);
            t.file("src/" + name, contents, kTen);
            t.file("dst/" + name, contents, kTen);
        }
    }
    WorkPool pool;
    LookAhead lookAhead(pool, false, nullptr);
    pool.start(kSeveral, {&lookAhead});
    for (int i = 0; i < kFolders; ++i) {
        SCOPED_TRACE(i);
        auto source = platform::openFolder(t.path("src/" + std::to_string(i)));
        auto target = platform::openFolder(t.path("dst/" + std::to_string(i)));
        ASSERT_TRUE(source && target);
        ListingEntries sourceEntries, targetEntries;
        ASSERT_FALSE(listFolderEntries(source->path(), sourceEntries));
        ASSERT_FALSE(listFolderEntries(target->path(), targetEntries));
        const FilteredPositions all{{}, true};
        const FilteredEntries entries(sourceEntries, all);
        const TargetNames targets(targetEntries, entries);
        lookAhead.start(*source, *target, entries, targets, 0);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const auto looks = lookAhead.take(index);
            if (entries[index].starts_with("[")) continue;
            ASSERT_TRUE(looks && looks->source && looks->target) << entries[index];
            EXPECT_EQ(looks->source.value().size, static_cast<std::uint64_t>(i) + 1);
            EXPECT_EQ(looks->target->value().size, static_cast<std::uint64_t>(i) + 1);
        }
        lookAhead.stop();
    }
}

// The last file of a folder goes once the walk is in that folder: the look at it, ahead of
// the walk or by the walk, or its copy, fails, and the failure is listed where the walk
// meets the entry, between the others.
TEST_F(PassTest, AFileWhoseLookAheadFailsIsListedAtItsPlace) {
    tree.file("src/a/blocked/in.txt");
    tree.file("dst/a/blocked", "a file in the way");
    tree.file("dst/b/zgone", "g", kTen - 60);
    for (int i = 0; i < 200; ++i) fileOfEachKind(tree, "src/b", "dst/b", i);
    tree.file("src/c/x", "x");
    tree.folder("dst/c/x");
    const std::string inB = tree.path("src/b");
    recorder.onResult = [&](const ResultRow& row) {
        if (row.folder == inB) fs::remove(tree.path("src/b/zgone"));
    };
    for (const unsigned threads : {1u, kSeveral}) {
        SCOPED_TRACE(threads);
        tree.file("src/b/zgone", "g", kTen);
        options.threads = threads;
        const auto summary = run(PassKind::Backup);
        EXPECT_EQ(failedPaths(summary), (Strings{"dst/a/blocked", "src/b/zgone", "dst/c/x"}));
    }
}

// A copy over an older file may fail after the walk has left its folder: it is listed all
// the same, named in its own folder, in the order the walk met it.
TEST_F(PassTest, AReplacementThatFailsAfterItsFolderWasLeftIsListedInItsPlace) {
    for (const char* folder : {"/r0", "/r1", "/r2", "/r3", "/r4"}) {
        for (const char* name : {"/gone", "/stays"}) {
            tree.file("src" + std::string(folder) + name, "newer", kTen);
            tree.file("dst" + std::string(folder) + name, "older", kTen - 60);
        }
    }
    recorder.onResult = [](const ResultRow& row) {
        if (row.name == "gone") fs::remove(std::string(row.folder) + "/gone");
    };
    options.threads = kSeveral;
    const auto summary = run(PassKind::Backup);
    EXPECT_EQ(failedPaths(summary),
              (Strings{"src/r0/gone", "src/r1/gone", "src/r2/gone", "src/r3/gone", "src/r4/gone"}));
    EXPECT_EQ(recorder.copies, 5);
    EXPECT_EQ(tree.read("dst/r4/stays"), "newer");
}

// Among copies made by the threads beside the walk, a large file is still copied by the
// walk, which tells how far it got.
TEST_F(PassTest, ALargeFileAmongSmallOnesIsCopiedWithNewsOfItsProgress) {
    for (int i = 0; i < 20; ++i) tree.file("src/small" + std::to_string(i), "s", kTen);
    tree.file("src/small5x", std::string(kLarge, 'x'), kTen);
    std::vector<std::uint64_t> advanced;
    recorder.onCopyAdvanced = [&](std::uint64_t bytes) { advanced.push_back(bytes); };
    options.threads = kSeveral;
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(recorder.copies, 21);
    ASSERT_FALSE(advanced.empty());
    EXPECT_EQ(advanced.back(), kLarge);
    expectSameTree("src", "dst");
}

}  // namespace
}  // namespace morvex::test
