// A backup struck while it replaces a file and keeps the older copy: killed between the
// keeping and the rename, or out of disk space for the keeping. The name of the file holds
// the older or the newer copy whole, and the older one is kept or left where it was.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CliRun.h"
#include "support/TempTree.h"

namespace morvex {
namespace {

using test::TempTree;
using Strings = std::vector<std::string>;

constexpr std::int64_t kTime = 1'700'000'000;
const std::string kVersions = ".morvex-versionen/";

class CliVersions : public ::testing::Test {
protected:
    CliVersions() {
        t.file("src/a.txt", "new", kTime);
        t.file("dst/a.txt", "older", kTime - 60);
        t.file("src/b.txt", "b", kTime);
    }

    test::CliRun backup(const test::Environment& faults = {}) {
        test::Environment env = {{"MORVEX_CONFIG_DIR", config.root()}};
        if (!faults.empty()) {
            // The shim must come first, ahead of a sanitizer's runtime, which would refuse that.
            const char* asan = std::getenv("ASAN_OPTIONS");
            env.push_back({"LD_PRELOAD", MORVEX_KEEP_FAULT_SHIM});
            env.push_back(
                {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"});
            env.insert(env.end(), faults.begin(), faults.end());
        }
        return test::runCli({"backup", "--no-exceptions", t.path("src"), t.path("dst")}, env);
    }

    // The files kept in dst's versions folder, each as "run folder number/path: contents".
    Strings kept() const {
        Strings files;
        int run = -1;
        for (const auto& entry : t.list("dst")) {
            if (!entry.starts_with(kVersions) || entry == kVersions) continue;
            const auto inRun = entry.find('/', kVersions.size());
            if (inRun + 1 == entry.size()) {
                ++run;
            } else if (!entry.ends_with("/")) {
                files.push_back(std::to_string(run) + "/" + entry.substr(inRun + 1) + ": " +
                                t.read("dst/" + entry));
            }
        }
        return files;
    }

    // The target's own entries, the versions folder left out.
    Strings copied() const {
        Strings entries = t.list("dst");
        std::erase_if(entries, [](const std::string& e) { return e.starts_with(kVersions); });
        return entries;
    }

    TempTree config;
    TempTree t;
};

TEST_F(CliVersions, KilledBetweenKeepingAndRenamingLeavesTheOlderCopyKeptAndInPlace) {
    const auto killed = backup({{"MORVEX_KILL_AT_RENAME", "a.txt"}});
    ASSERT_EQ(killed.status, -1) << killed.err;
    EXPECT_EQ(t.read("dst/a.txt"), "older");
    EXPECT_EQ(kept(), (Strings{"0/a.txt: older"}));

    const auto next = backup();
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(t.read("dst/a.txt"), "new");
    EXPECT_EQ(t.read("dst/b.txt"), "b");
    // The temporary copy the killed backup left is gone, and the older copy is kept again by
    // the backup that replaced it.
    EXPECT_EQ(copied(), (Strings{"a.txt", "b.txt"}));
    EXPECT_EQ(kept(), (Strings{"0/a.txt: older", "1/a.txt: older"}));
}

TEST_F(CliVersions, NoSpaceToKeepFailsTheReplacementAndLeavesTheOlderCopy) {
    struct Case {
        const char* what;
        test::Environment faults;
    };
    const Case cases[] = {
        {"no room for the versions folder", {{"MORVEX_NOSPACE_AT_MKDIR", ".morvex-versionen"}}},
        {"no room for the kept file's name", {{"MORVEX_NOSPACE_AT_LINK", "a.txt"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = backup(c.faults);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(t.path("dst/a.txt") +
                               "\tdie ersetzte Datei konnte nicht aufbewahrt werden und bleibt "
                               "wie sie war (" +
                               std::strerror(ENOSPC) + ")\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(t.read("dst/a.txt"), "older");
        EXPECT_EQ(t.time("dst/a.txt"), kTime - 60);
        EXPECT_EQ(t.read("dst/b.txt"), "b");
        EXPECT_EQ(copied(), (Strings{"a.txt", "b.txt"}));
        EXPECT_EQ(kept(), Strings{});
    }
    // With room again, the next backup keeps and replaces.
    EXPECT_EQ(backup().status, 0);
    EXPECT_EQ(t.read("dst/a.txt"), "new");
    const auto files = kept();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].ends_with("/a.txt: older")) << files[0];
}

}  // namespace
}  // namespace morvex
