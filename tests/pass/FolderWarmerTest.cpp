// Reading ahead only reads: whatever it is given, folders that are missing, files, folders
// the walk has reached meanwhile, it leaves the trees as they were and ends when its owner
// does, also in the middle of its work.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/pass/FolderWarmer.h"
#include "support/TempTree.h"

namespace morvex::test {
namespace {

std::vector<FolderPair> pairsBelow(const TempTree& t, int count) {
    std::vector<FolderPair> pairs;
    for (int i = 0; i < count; ++i) {
        const std::string name = "/f" + std::to_string(i);
        pairs.push_back({t.path("src" + name), t.path("dst" + name)});
    }
    pairs.push_back({t.path("src/missing"), t.path("dst/missing")});
    pairs.push_back({t.path("src/file.txt"), t.path("dst/file.txt")});
    pairs.push_back({t.path("src"), t.path("dst"), false});
    return pairs;
}

std::set<std::string> everythingBelow(const TempTree& t) {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(t.root()))
        paths.insert(entry.path().string());
    return paths;
}

TEST(FolderWarmer, ReadsWithoutChangingAnythingAndEndsWithItsOwner) {
    TempTree t;
    for (int i = 0; i < 50; ++i) {
        const std::string name = "/f" + std::to_string(i);
        t.file("src" + name + "/inner/a.txt");
        t.file("src" + name + "/b.txt");
        if (i % 2 == 0) t.file("dst" + name + "/b.txt");
    }
    t.file("src/file.txt");
    const auto before = everythingBelow(t);
    for (const unsigned threads : {0u, 1u, 3u}) {
        SCOPED_TRACE(threads);
        for (const bool reached : {true, false}) {
            WorkPool pool;
            FolderWarmer warmer(pool);
            pool.start(threads, {&warmer});
            warmer.start(pairsBelow(t, 50), true);
            if (reached) warmer.reached(t.path("src/f0"));
            // Ended at once, most of its work still waiting when nothing was reached.
            pool.end();
        }
    }
    EXPECT_EQ(everythingBelow(t), before);
}

}  // namespace
}  // namespace morvex::test
