/*
 * Checks how jobs and window settings are kept in an ini file, where a job is a numbered slot: its
 * name, source and target stand under the same key in three sections. A test fills the file
 * through the store or puts raw text there behind its back, then compares the bytes or what the
 * store reads. The store sees such outside edits at its next call. An empty name marks a free
 * slot, and deleting a job moves the later ones down, so a slot number holds only until the next
 * delete.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/JobStore.h"
#include "support/ErrorMessage.h"
#include "support/TempTree.h"

namespace morvex::settings {
namespace {

using test::TempTree;
using Names = std::vector<std::string>;

// Each test gets its own empty folder, and the settings file doesn't exist until something writes
// it. The tree has to be declared before the store, because members are initialised in that order
// and the store's path comes from the tree.
class JobStoreTest : public ::testing::Test {
protected:
    std::string path() const { return tree_.path("morvex.ini"); }
    std::string contents() const { return tree_.read("morvex.ini"); }
    void setContents(const std::string& text) { tree_.file("morvex.ini", text); }

    TempTree tree_;
    JobStore store_{ProfileFile(tree_.path("morvex.ini"))};
};

// Sections stand in the order they were first written, and a later key joins its section: the
// column widths are written last but land in [Pos], ahead of [Akt]. Backslashes are stored as they
// are, without escapes.
TEST_F(JobStoreTest, FirstJobAndCloseProduceTheKnownFile) {
    store_.writeJob(1, "Fotos", "C:\\Bilder", "E:\\Sicherung\\Bilder");
    store_.writeWindowBounds({108, 201, 405, 722});
    store_.writeCurrentJobName("Fotos");
    store_.writeColumnWidths({39, 261, 127});
    EXPECT_EQ(
        contents(),
        "[Eintrag]\r\nname1=Fotos\r\n"
        "[Quelle]\r\nname1=C:\\Bilder\r\n"
        "[Ziel]\r\nname1=E:\\Sicherung\\Bilder\r\n"
        "[Pos]\r\nTop=108\r\nLeft=201\r\nHeight=405\r\nWidth=722\r\n1=39\r\n2=261\r\n3=127\r\n"
        "[Akt]\r\nname=Fotos\r\n");
}

TEST_F(JobStoreTest, NoFileGivesEveryDefaultAndCreatesNothing) {
    const auto bounds = store_.readWindowBounds();
    EXPECT_EQ(std::vector<int>({bounds.top, bounds.left, bounds.height, bounds.width}),
              std::vector<int>({0, 0, 0, 0}));
    const auto widths = store_.readColumnWidths();
    EXPECT_EQ(std::vector<int>({widths.art, widths.path, widths.name}),
              std::vector<int>({39, 261, 127}));
    EXPECT_TRUE(store_.jobNames().empty());
    EXPECT_EQ(store_.readCurrentJobName(), "");
    // With no file slot 0 has an empty name, so looking for the empty name finds it. Looking for a
    // real name finds nothing.
    EXPECT_EQ(store_.findJobSlot(""), 0);
    EXPECT_EQ(store_.findJobSlot("Fotos"), std::nullopt);
    EXPECT_EQ(store_.readJobFolders(1).source, "");
    EXPECT_TRUE(tree_.list().empty());
}

// Both 0x20 and $20 are hexadecimal and give 32, and the blank before 12 is skipped. 12px and 1e3
// are no numbers as a whole, and 2147483648 is one more than a 32-bit int holds, so these three
// give their defaults 0, 261 and 127.
TEST_F(JobStoreTest, StoredNumbersReadByTheNumberRules) {
    setContents(
        "[Pos]\r\nTop=0x20\r\nLeft=$20\r\nHeight= 12\r\nWidth=12px\r\n"
        "1=0\r\n2=1e3\r\n3=2147483648\r\n");
    const auto bounds = store_.readWindowBounds();
    EXPECT_EQ(std::vector<int>({bounds.top, bounds.left, bounds.height, bounds.width}),
              std::vector<int>({32, 32, 12, 0}));
    const auto widths = store_.readColumnWidths();
    EXPECT_EQ(std::vector<int>({widths.art, widths.path, widths.name}),
              std::vector<int>({0, 261, 127}));  // a stored 0 is a width like any other
}

// A window on a screen to the left of or above the main one has negative coordinates, so these
// must not be turned into defaults.
TEST_F(JobStoreTest, WindowBoundsMayBeNegative) {
    store_.writeWindowBounds({-8, -1200, 405, 722});
    const auto bounds = store_.readWindowBounds();
    EXPECT_EQ(std::vector<int>({bounds.top, bounds.left, bounds.height, bounds.width}),
              std::vector<int>({-8, -1200, 405, 722}));
}

// The slot number decides the order, not the place in the file: name3 stands first there but comes
// after name0. The empty name1 is passed over, and name12 lies beyond the last slot, 9, so it is
// no job.
TEST_F(JobStoreTest, JobsAreReadInSlotOrderIncludingSlotZero) {
    setContents(
        "[Eintrag]\r\nname3=C\r\nname0=Null\r\nname1=\r\nname9=Neun\r\nname12=X\r\n"
        "[Quelle]\r\nname3=/src\r\n[Ziel]\r\nname3=/dst\r\n");
    EXPECT_EQ(store_.jobNames(), (Names{"Null", "C", "Neun"}));
    EXPECT_EQ(store_.findJobSlot("C"), 3);
    EXPECT_EQ(store_.findJobSlot(""), 1);  // the first free slot
    EXPECT_EQ(store_.readJobFolders(3).source, "/src");
    EXPECT_EQ(store_.readJobFolders(3).target, "/dst");
}

// Only the ini syntax ignores letter case. A job's name has to match in case and to the last
// blank.
TEST_F(JobStoreTest, LookupIsExactWhileSectionAndKeyNamesIgnoreCase) {
    setContents("[EINTRAG]\r\nNAME1=Fotos\r\n");
    EXPECT_EQ(store_.findJobSlot("Fotos"), 1);
    EXPECT_EQ(store_.findJobSlot("fotos"), std::nullopt);
    EXPECT_EQ(store_.findJobSlot("Fotos "), std::nullopt);
}

// Reading strips outer blanks and one pair of quotes, so the name as it was written no longer
// finds its own job; the stripped one does.
TEST_F(JobStoreTest, BlanksAndQuotesAroundANameAreWrittenButNotReadBack) {
    store_.writeJob(1, "  Fotos ", "/a", "/b");
    store_.writeJob(2, "\"Musik\"", "/c", "/d");
    EXPECT_TRUE(contents().starts_with("[Eintrag]\r\nname1=  Fotos \r\nname2=\"Musik\"\r\n"));
    EXPECT_EQ(store_.jobNames(), (Names{"Fotos", "Musik"}));
    EXPECT_EQ(store_.findJobSlot("  Fotos "), std::nullopt);
    EXPECT_EQ(store_.findJobSlot("Fotos"), 1);
    EXPECT_EQ(store_.findJobSlot("\"Musik\""), std::nullopt);
}

// Names needn't be unique. The lower slot goes, the second "Fotos" moves from 2 to 1 and "Musik"
// from 3 to 2, so the folders must move along with the names.
TEST_F(JobStoreTest, DuplicateNamesFindAndDeleteTheLowerSlot) {
    store_.writeJob(1, "Fotos", "/a", "/b");
    store_.writeJob(2, "Fotos", "/c", "/d");
    store_.writeJob(3, "Musik", "/e", "/f");
    const auto slot = store_.findJobSlot("Fotos");
    ASSERT_EQ(slot, 1);
    store_.deleteJob(*slot);
    EXPECT_EQ(store_.jobNames(), (Names{"Fotos", "Musik"}));
    EXPECT_EQ(store_.readJobFolders(1).source, "/c");
    EXPECT_EQ(store_.readJobFolders(2).target, "/f");
}

// A new job goes into the slot the job list's length names only while it is free: a gap
// left by a hand edit, or a slot another running copy has filled, moves it elsewhere.
TEST_F(JobStoreTest, FreeJobSlotNeverHoldsAJob) {
    // A free preferred slot is taken as it is, otherwise the lowest free one from 1 on. Slot 0 is
    // not handed out: with 1 and 3 in use the answer is 2 although 0 is free, and with 1 to 9 in
    // use there is none.
    const struct {
        const char* file;
        int preferred;
        std::optional<int> expected;
    } cases[] = {
        {"", 1, 1},
        {"[Eintrag]\r\nname1=A\r\nname2=B\r\n", 3, 3},
        {"[Eintrag]\r\nname1=A\r\nname3=C\r\n", 3, 2},
        {"[Eintrag]\r\nname0=Null\r\nname2=B\r\n", 2, 1},
        {"[Eintrag]\r\nname1=A\r\nname2=\r\nname3=C\r\n", 3, 2},
        {"[Eintrag]\r\nname1=A\r\nname2=B\r\nname3=C\r\nname4=D\r\nname5=E\r\n"
         "name6=F\r\nname7=G\r\nname8=H\r\nname9=I\r\n",
         9, std::nullopt},
        {"[Eintrag]\r\nname1=A\r\nname2=B\r\nname3=C\r\nname4=D\r\nname5=E\r\n"
         "name6=F\r\nname7=G\r\nname9=I\r\n",
         9, 8},
    };
    for (const auto& c : cases) {
        setContents(c.file);
        EXPECT_EQ(store_.findFreeJobSlot(c.preferred), c.expected) << c.file;
    }
}

TEST_F(JobStoreTest, DeletingSlotOneMovesTheLaterSlotsDownWithEmptyValues) {
    store_.writeJob(1, "A", "/a", "/A");
    store_.writeJob(2, "B", "/b", "/B");
    store_.writeJob(3, "C", "/c", "/C");
    store_.deleteJob(1);
    std::string names = "[Eintrag]\r\nname1=B\r\nname2=C\r\n";
    std::string sources = "[Quelle]\r\nname1=/b\r\nname2=/c\r\n";
    std::string targets = "[Ziel]\r\nname1=/B\r\nname2=/C\r\n";
    // Each slot from 1 to 8 takes over the values of the next one, whether that exists or not.
    // Slot 2 gets C from slot 3, slot 3 gets the nothing in slot 4, and so on to 8, which leaves
    // keys with empty values.
    for (int slot = 3; slot <= 8; ++slot) {
        const std::string empty = "name" + std::to_string(slot) + "=\r\n";
        names += empty;
        sources += empty;
        targets += empty;
    }
    // Slot 9 has no next one, so just its name is emptied and no name9 appears among the folders.
    EXPECT_EQ(contents(), names + "name9=\r\n" + sources + targets);
}

// Nothing comes after slot 9, so nothing moves. Its folders stay in the file, but without a name
// the slot no longer counts as a job.
TEST_F(JobStoreTest, DeletingSlotNineEmptiesOnlyItsName) {
    const std::string before =
        "[Eintrag]\r\nname8=H\r\nname9=I\r\n[Quelle]\r\nname9=/i\r\n[Ziel]\r\nname9=/I\r\n";
    setContents(before);
    store_.deleteJob(9);
    EXPECT_EQ(contents(),
              "[Eintrag]\r\nname8=H\r\nname9=\r\n[Quelle]\r\nname9=/i\r\n[Ziel]\r\nname9=/I\r\n");
    EXPECT_EQ(store_.jobNames(), Names{"H"});
}

// The highest slot, 9, is accepted, its neighbour 10 and -1 are not. The comparison at the end
// shows that a refused call has changed nothing, not even part of a job.
TEST_F(JobStoreTest, SlotOutsideZeroToNineIsRejectedBeforeAnyWrite) {
    store_.writeJob(9, "I", "/i", "/I");
    const std::string before = contents();
    EXPECT_THROW(store_.deleteJob(10), std::out_of_range);
    EXPECT_THROW(store_.deleteJob(-1), std::out_of_range);
    EXPECT_THROW(store_.writeJob(10, "J", "/j", "/J"), std::out_of_range);
    EXPECT_THROW(store_.readJobFolders(-1), std::out_of_range);
    EXPECT_EQ(contents(), before);
}

TEST_F(JobStoreTest, FoldersAndCurrentJobAreWrittenAsGiven) {
    store_.writeJob(1, "Fotos", "/a", "/b");
    store_.writeJobFolders(1, "", "/neu");
    EXPECT_EQ(store_.readJobFolders(1).source, "");
    EXPECT_EQ(store_.readJobFolders(1).target, "/neu");
    EXPECT_EQ(store_.jobNames(), Names{"Fotos"});

    // The current name needn't belong to a job. An empty one is stored as a key with no value; the
    // key isn't removed.
    for (const char* name : {"kein Job", ""}) {
        store_.writeCurrentJobName(name);
        EXPECT_EQ(store_.readCurrentJobName(), name);
    }
    EXPECT_NE(contents().find("[Akt]\r\nname=\r\n"), std::string::npos);
}

// A job whose folder came back cut would back up into whatever the cut text names, the
// target's parent folder for one.
TEST_F(JobStoreTest, AFolderThatWouldNotReadBackWholeIsRefusedBeforeAnyWrite) {
    // The fixed part has 11 characters, so 2046 more make 2057, which is over the longest value
    // that reads back whole.
    const std::string deep = "/sicherung/" + std::string(2057 - 11, 'x');
    ASSERT_EQ(deep.size(), 2057u);
    store_.writeJob(1, "Fotos", "/a", "/b");
    const std::string before = contents();
    // Besides the long one, each of these would come back changed: outer blanks and quotes are
    // stripped, and a line break would end the value early.
    for (const std::string& folder : {deep, std::string(" /lead"), std::string("/trail "),
                                      std::string("'/quoted'"), std::string("/line\nbreak")}) {
        const std::string refused =
            "Der Ordner " + folder + " kann nicht unverändert gespeichert werden";
        // The bad folder is the target here and the source in the next call. Slot 2 is still
        // unused, so a name written before the folder was checked would show up in the contents.
        EXPECT_EQ(test::errorMessageOf([&] { store_.writeJob(2, "Neu", "/a", folder); }), refused);
        EXPECT_EQ(test::errorMessageOf([&] { store_.writeJobFolders(1, folder, "/b"); }), refused);
        EXPECT_EQ(contents(), before);
    }
    // Exactly the greatest length, slash included, is still accepted and isn't reported as cut.
    const std::string longest = "/" + std::string(kMaxValueLength - 1, 'y');
    store_.writeJobFolders(1, "/a", longest);
    EXPECT_EQ(store_.readJobFolders(1).target, longest);
    EXPECT_FALSE(store_.readJobFolders(1).targetCut);
}

TEST_F(JobStoreTest, AFolderCutOnReadingIsToldAndMovesWholeOnDelete) {
    const std::string deep = "/sicherung/" + std::string(2057 - 11, 'x');
    // Written as raw text, since the store itself would refuse this folder.
    setContents(
        "[Eintrag]\r\nname1=Alt\r\nname2=Tief\r\n[Quelle]\r\nname2=/q\r\n"
        "[Ziel]\r\nname2=" +
        deep + "\r\n");
    auto folders = store_.readJobFolders(2);
    EXPECT_EQ(folders.target, deep.substr(0, kMaxValueLength));
    EXPECT_TRUE(folders.targetCut);
    EXPECT_FALSE(folders.sourceCut);
    // Moving slot 2 to slot 1 must carry the full stored text. Passing it through the normal read
    // would shorten it for good and also lose the sign that it was cut.
    store_.deleteJob(1);
    EXPECT_NE(contents().find("name1=" + deep + "\r\n"), std::string::npos);
    folders = store_.readJobFolders(1);
    EXPECT_TRUE(folders.targetCut);
    EXPECT_EQ(folders.source, "/q");
}

}  // namespace
}  // namespace morvex::settings
