/*
 * Checks reading and writing single values of an ini file, by section and key, against real files
 * in a temporary tree. The two directions fail differently: a read that can't get a value returns
 * the caller's default, while a refused write throws one message with the full path and leaves
 * what was there. The file is read anew at each call, so edits from outside count at once.
 * Listings of the folder show that no temporary file stays behind. Cases that need permissions or
 * FIFOs are skipped or left out where the system can't provide them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/MorvexError.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "settings/ProfileFile.h"
#include "support/ErrorMessage.h"
#include "support/TempTree.h"
#include "support/TestSystem.h"

namespace morvex::settings {
namespace {

using test::TempTree;

// The message is the same whatever the cause: a bad value, a blocked path or missing permission.
std::string refusal(const std::string& path) {
    return "In " + path + " kann nicht geschrieben werden";
}

TEST(settingsFilePath, IsMorvexIniInTheSettingsFolder) {
    TempTree t;
    // The environment belongs to the whole process, so the old value is kept and put back. The
    // check between is an EXPECT, which lets the test run on to that line even when it fails.
    const std::string saved = test::environment("MORVEX_CONFIG_DIR");
    test::setEnvironment("MORVEX_CONFIG_DIR", t.root());
    EXPECT_EQ(settingsFilePath(), t.path("morvex.ini"));
    test::setEnvironment("MORVEX_CONFIG_DIR", saved);
}

TEST(ProfileFile, ReadsGiveDefaultsWithoutCreatingAnything) {
    TempTree t;
    const ProfileFile missing(t.path("cfg/morvex.ini"));
    // The folder cfg doesn't exist either, and reading must not create it.
    EXPECT_EQ(missing.readText("Akt", "name", "none"), "none");
    EXPECT_EQ(missing.readNumber("Pos", "1", 39), 39);
    EXPECT_TRUE(t.list().empty());

    // A path that is a folder cannot be read either.
    t.folder("dir.ini");
    const ProfileFile folder(t.path("dir.ini"));
    EXPECT_EQ(folder.readText("Akt", "name", "none"), "none");
    EXPECT_EQ(folder.readNumber("Pos", "Top", -3), -3);
}

// Permission bits don't stop root from reading, so the test is skipped where they can't be relied
// on.
TEST(ProfileFile, UnreadableFileGivesDefaults) {
    if (auto why = test::whyPermissionsCantBeTested(); !why.empty()) GTEST_SKIP() << why;
    TempTree t;
    t.file("morvex.ini", "[Akt]\r\nname=Fotos\r\n");
    t.setMode("morvex.ini", 0);
    EXPECT_EQ(ProfileFile(t.path("morvex.ini")).readText("Akt", "name", "none"), "none");
}

#ifndef _WIN32
// Linux only: Windows has no FIFOs, Wine makes no links.
TEST(ProfileFile, AFifoOrADeviceGivesDefaultsAndIsNeitherWaitedForNorWritten) {
    TempTree t;
    for (const std::string& path :
         {t.fifo("fifo/morvex.ini"), t.link("zero/morvex.ini", "/dev/zero")}) {
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a
        // plain read would hang on either. The kind of file has to be checked before its contents
        // are read.
        ProfileFile file(path);
        EXPECT_EQ(file.readText("Akt", "name", "none"), "none");
        EXPECT_EQ(file.readNumber("Pos", "Top", 7), 7);
        EXPECT_EQ(test::errorMessageOf([&] { file.writeText("Akt", "name", "x"); }), refusal(path));
    }
    // Putting a new file in place of the old one would have turned the FIFO into a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(t.path("fifo/morvex.ini")));
}
#endif

// Quotes are removed before the number is read, so "$20" in quotes gives 32. A stored 0 is a valid
// number and must not be mistaken for a missing one, as Height is.
TEST(ProfileFile, InvalidNumberGivesTheDefault) {
    TempTree t;
    t.file("morvex.ini", "[Pos]\r\nTop=12px\r\nLeft=\"$20\"\r\nWidth=0\r\n");
    const ProfileFile file(t.path("morvex.ini"));
    EXPECT_EQ(file.readNumber("Pos", "Top", 5), 5);
    EXPECT_EQ(file.readNumber("Pos", "Left", 5), 32);
    EXPECT_EQ(file.readNumber("Pos", "Width", 5), 0);
    EXPECT_EQ(file.readNumber("Pos", "Height", 5), 5);
}

// Both missing folders, cfg and sub, are created by the first write. The listing afterwards must
// hold the settings file alone.
TEST(ProfileFile, FirstWriteCreatesFolderAndFileWithNothingLeftBeside) {
    TempTree t;
    ProfileFile file(t.path("cfg/sub/morvex.ini"));
    file.writeText("Akt", "name", "Fotos");
    file.writeNumber("Pos", "Top", -12);
    EXPECT_EQ(t.read("cfg/sub/morvex.ini"), "[Akt]\r\nname=Fotos\r\n[Pos]\r\nTop=-12\r\n");
    EXPECT_EQ(t.list("cfg/sub"), std::vector<std::string>{"morvex.ini"});
}

TEST(ProfileFile, HandEditsTakeEffectAtTheNextReadAndWrite) {
    TempTree t;
    ProfileFile file(t.path("morvex.ini"));
    file.writeText("Akt", "name", "Fotos");
    // The same object is used on, so values remembered from its own write would show here as
    // "Fotos".
    t.file("morvex.ini", "[akt]\nNAME=Musik\n; by hand\n");
    EXPECT_EQ(file.readText("Akt", "name", ""), "Musik");
    // A write changes just its own key in the text as it now stands: the comment, the lower-case
    // section and the bare line feeds stay, and only the added lines end in CR LF.
    file.writeText("Pos", "Top", "1");
    EXPECT_EQ(t.read("morvex.ini"), "[akt]\nNAME=Musik\n; by hand\n[Pos]\r\nTop=1\r\n");
}

TEST(ProfileFile, ValueWithALineBreakIsRefused) {
    TempTree t;
    ProfileFile file(t.path("morvex.ini"));
    file.writeText("Quelle", "name1", "/home/a");
    // Stored as it is, the first value would end after /home/a and the rest would read as a job
    // name in [Eintrag]. A carriage return alone is refused too.
    for (const char* value : {"/home/a\n[Eintrag]\nname2=x", "/home/b\r"}) {
        EXPECT_EQ(test::errorMessageOf([&] { file.writeText("Quelle", "name1", value); }),
                  refusal(t.path("morvex.ini")));
    }
    EXPECT_EQ(t.read("morvex.ini"), "[Quelle]\r\nname1=/home/a\r\n");
}

// Cases that refuse a write even for root: the settings folder is a file, or a folder
// stands where the settings file should.
TEST(ProfileFile, RefusedWriteNamesTheFullPathAndKeepsTheFile) {
    TempTree t;
    // A file stands where the folder should be, so the folder can't be created.
    t.file("blocker", "not a folder");
    ProfileFile inFile(t.path("blocker/morvex.ini"));
    EXPECT_EQ(test::errorMessageOf([&] { inFile.writeText("Akt", "name", "x"); }),
              refusal(t.path("blocker/morvex.ini")));
    EXPECT_EQ(t.read("blocker"), "not a folder");

    // The folder at the settings file's name isn't empty, so it can't be replaced by the new file.
    t.folder("cfg/morvex.ini/keep");
    ProfileFile blocked(t.path("cfg/morvex.ini"));
    EXPECT_EQ(test::errorMessageOf([&] { blocked.writeNumber("Pos", "Top", 1); }),
              refusal(t.path("cfg/morvex.ini")));
    // The temporary file written first is gone again.
    EXPECT_EQ(t.list("cfg"), (std::vector<std::string>{"morvex.ini/", "morvex.ini/keep/"}));
}

TEST(ProfileFile, ReadOnlyOrUnreadableFileIsNeitherWrittenNorLost) {
    if (auto why = test::whyPermissionsCantBeTested(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* name;
        const char* folder;
        unsigned folderMode;
        unsigned fileMode;
    };
    // Replacing a file takes write permission on its folder, not on the file, so the read-only
    // file would be lost if its own mode weren't respected. The write-only one can't be read, and
    // a write would drop the entries it holds.
    const Case cases[] = {
        {"read-only folder", "ro", 0555, 0644},
        {"read-only file", "rofile", 0755, 0444},
        {"write-only file", "wofile", 0755, 0200},
    };
    for (const auto& c : cases) {
        TempTree t;
        const std::string path = t.path(std::string(c.folder) + "/morvex.ini");
        ProfileFile file(path);
        // The file is created before the modes are narrowed, so there is something to lose.
        file.writeText("Eintrag", "name1", "Fotos");
        t.setMode(std::string(c.folder) + "/morvex.ini", c.fileMode);
        t.setMode(c.folder, c.folderMode);
        EXPECT_EQ(test::errorMessageOf([&] { file.writeText("Akt", "name", "Fotos"); }),
                  refusal(path))
            << c.name;
        // Modes are widened again before the contents are compared, as a file with mode 0200
        // couldn't be read back.
        t.setMode(c.folder, 0755);
        t.setMode(std::string(c.folder) + "/morvex.ini", 0644);
        EXPECT_EQ(t.read(std::string(c.folder) + "/morvex.ini"), "[Eintrag]\r\nname1=Fotos\r\n")
            << c.name;
        EXPECT_EQ(t.list(c.folder), std::vector<std::string>{"morvex.ini"}) << c.name;
    }
}

// Here the settings folder itself is missing and its parent doesn't let it be created. The write
// must report the settings file's path, not the folder that failed.
TEST(ProfileFile, MissingReadOnlySettingsFolderIsRefused) {
    if (auto why = test::whyPermissionsCantBeTested(); !why.empty()) GTEST_SKIP() << why;
    TempTree t;
    t.folder("locked");
    t.setMode("locked", 0555);
    ProfileFile file(t.path("locked/cfg/morvex.ini"));
    EXPECT_EQ(test::errorMessageOf([&] { file.writeText("Akt", "name", "x"); }),
              refusal(t.path("locked/cfg/morvex.ini")));
    EXPECT_TRUE(t.list("locked").empty());
}

}  // namespace
}  // namespace morvex::settings
