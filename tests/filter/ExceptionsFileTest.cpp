/*
 * Reads and writes the exceptions file in temporary trees and compares masks, bytes and error
 * messages. Loading splits the bytes into one mask per line, and saving ends each mask with CR LF,
 * so a saved list loads again unchanged. The failure tests put something unsuitable at the path or
 * on the way to it and expect a message with the full path: "geöffnet" from loading, "erstellt"
 * from saving.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/MorvexError.h"
#include "engine/filter/ExceptionsFile.h"
#include "support/ErrorMessage.h"
#include "support/TempTree.h"

namespace morvex {
namespace {

using test::TempTree;
using Strings = std::vector<std::string>;

// CR LF is one line end, and so is a lone CR or LF. LF CR therefore counts as two: "a\n\rb" gives
// "a", "" and "b". A line end at the very end adds no further mask, and nothing behind a zero byte
// is read.
TEST(ExceptionsFile, ReadsOneMaskPerLine) {
    const struct {
        // A std::string, so that a case can hold a zero byte; those cases pass their length, as a
        // plain literal would be cut there.
        std::string bytes;
        Strings masks;
    } cases[] = {
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {std::string("a\0b\r\n", 5), {"a"}},
        {std::string("\0a", 2), {}},
        {"", {}},
        {" *.tmp \t\r\n", {" *.tmp \t"}},
        {"ä*\r\n[!a-c]*", {"ä*", "[!a-c]*"}},
    };
    TempTree t;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(loadExceptions(t.file("morvexaus.txt", c.bytes)), c.masks);
    }
}

TEST(ExceptionsFile, WritesEveryMaskWithCrLf) {
    const struct {
        Strings masks;
        std::string bytes;
    } cases[] = {
        {{}, ""},
        {{"a", ""}, "a\r\n\r\n"},
        {{"*.tmp", "ä*", " x "}, "*.tmp\r\nä*\r\n x \r\n"},
    };
    TempTree t;
    // The first case saves an empty list over this text, so bytes that a save failed to remove
    // would show up in the comparison.
    const std::string path = t.file("morvexaus.txt", "an older and much longer list\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.masks));
        saveExceptions(path, c.masks);
        EXPECT_EQ(t.read("morvexaus.txt"), c.bytes);
        EXPECT_EQ(loadExceptions(path), c.masks);
    }
}

// Two folder levels are missing here, config and morvex below it.
TEST(ExceptionsFile, SavingCreatesTheMissingSettingsFolder) {
    TempTree t;
    saveExceptions(t.path("config/morvex/morvexaus.txt"), {"*.bak"});
    EXPECT_EQ(t.read("config/morvex/morvexaus.txt"), "*.bak\r\n");
}

TEST(ExceptionsFile, ReadFailuresNameTheFullPath) {
    TempTree t;
    const std::string missing = t.path("morvexaus.txt");
    EXPECT_EQ(test::errorMessageOf([&] { loadExceptions(missing); }),
              "Datei " + missing + " kann nicht geöffnet werden");
    // A folder stands where the file is expected; the message is the same as for a missing file.
    const std::string folder = t.folder("folder/morvexaus.txt");
    EXPECT_EQ(test::errorMessageOf([&] { loadExceptions(folder); }),
              "Datei " + folder + " kann nicht geöffnet werden");
}

TEST(ExceptionsFile, AFifoOrADeviceCannotBeOpenedAndIsNeverWaitedFor) {
    TempTree t;
    // A plain open of a FIFO waits for the other end, and /dev/zero never reaches an end, so a
    // regression here may hang the test instead of failing it.
    for (const std::string& path :
         {t.fifo("fifo/morvexaus.txt"), t.link("zero/morvexaus.txt", "/dev/zero")}) {
        EXPECT_EQ(test::errorMessageOf([&] { loadExceptions(path); }),
                  "Datei " + path + " kann nicht geöffnet werden");
        EXPECT_EQ(test::errorMessageOf([&] { saveExceptions(path, {"*.bak"}); }),
                  "Datei " + path + " kann nicht erstellt werden");
    }
}

TEST(ExceptionsFile, UnreadableFileCannotBeOpened) {
    // Permission bits do not stop root, so the expected error would not come.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempTree t;
    const std::string path = t.file("morvexaus.txt", "a\r\n");
    t.setMode("morvexaus.txt", 0);
    EXPECT_EQ(test::errorMessageOf([&] { loadExceptions(path); }),
              "Datei " + path + " kann nicht geöffnet werden");
}

TEST(ExceptionsFile, WriteFailuresNameTheFullPath) {
    TempTree t;
    // A plain file takes the place of the settings folder, so that folder cannot be created; the
    // last check makes sure the file kept its content.
    t.file("blocker", "not a folder");
    const std::string underFile = t.path("blocker/morvexaus.txt");
    EXPECT_EQ(test::errorMessageOf([&] { saveExceptions(underFile, {"a"}); }),
              "Datei " + underFile + " kann nicht erstellt werden");
    const std::string folder = t.folder("taken/morvexaus.txt");
    EXPECT_EQ(test::errorMessageOf([&] { saveExceptions(folder, {"a"}); }),
              "Datei " + folder + " kann nicht erstellt werden");
    EXPECT_EQ(t.read("blocker"), "not a folder");
}

TEST(ExceptionsFile, ReadOnlyFolderCannotBeWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into every folder";
    TempTree t;
    const std::string path = t.file("ro/morvexaus.txt", "*.tmp\r\n");
    // Only the folder is made read-only, yet saving over the existing file must fail, and the old
    // list must survive the attempt.
    t.setMode("ro", 0555);
    EXPECT_EQ(test::errorMessageOf([&] { saveExceptions(path, {"a"}); }),
              "Datei " + path + " kann nicht erstellt werden");
    EXPECT_EQ(t.read("ro/morvexaus.txt"), "*.tmp\r\n");
}

TEST(ExceptionsFile, LivesInTheSettingsFolder) {
    TempTree t;
    const char* old = std::getenv("MORVEX_CONFIG_DIR");
    const std::string saved = old ? old : "";
    ::setenv("MORVEX_CONFIG_DIR", t.root().c_str(), 1);
    // EXPECT and not ASSERT: a failed ASSERT would return before the variable is restored below.
    EXPECT_EQ(exceptionsFilePath(), t.root() + "/morvexaus.txt");
    if (old) {
        ::setenv("MORVEX_CONFIG_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("MORVEX_CONFIG_DIR");
    }
}

}  // namespace
}  // namespace morvex
