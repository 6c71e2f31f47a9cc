// The record of each job's last backup reads back as written, whatever bytes a name or a
// drive holds; a file that is torn, garbled or no file at all is reported, counts as no
// record, and is never written over when it could not be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/JobStates.h"
#include "support/TempTree.h"
#include "support/TestSystem.h"

namespace morvex::settings {
namespace {

using test::TempTree;

// Puts the drive text into both the id and the shown name, so odd bytes in it pass through two
// fields of the stored line. The five counts all differ, so two columns swapped on writing or
// reading would make the comparison fail.
LastBackup backupOn(const std::string& drive) {
    LastBackup backup;
    backup.driveId = "uuid:" + drive;
    backup.driveShown = "/media/" + drive + " (UUID " + drive + ")";
    backup.endedAt = 1'797'000'000;
    backup.end = BackupEnd::Failures;
    backup.counts = {120, 3, 2, 1, 45'300'000};
    return backup;
}

// A record is one line with tabs between its fields, so a tab, a line break or a backslash inside
// a name has to be escaped. The name with a backslash before a plain t is the hard one: it must
// not come back as a tab.
TEST(JobStates, ReadBackAsWrittenWhateverTheNamesHold) {
    JobStates states;
    const std::string names[] = {"Fotos", "tab\there", "line\nbreak", "back\\slash\\t", "Bücher"};
    for (const auto& name : names) states.set(name, backupOn(name));
    LastBackup stopped = backupOn("x");
    stopped.end = BackupEnd::Stopped;
    states.set("stopped", stopped);
    // Starts at a wrong value on purpose: parse has to set the count to 0 itself, not leave it
    // untouched when every line reads.
    std::size_t unreadable = 99;
    const JobStates read = JobStates::parse(states.text(), unreadable);
    EXPECT_EQ(unreadable, 0u);
    for (const auto& name : names) {
        ASSERT_NE(read.find(name), nullptr) << name;
        EXPECT_EQ(*read.find(name), backupOn(name)) << name;
    }
    EXPECT_EQ(*read.find("stopped"), stopped);
    // A job is found by its whole name; that a stored name is the beginning of the one asked for
    // is not enough.
    EXPECT_EQ(read.find("Fotos alt"), nullptr);
}

// A line is taken whole or not at all: one bad field drops the record, and parsing goes on with
// the next line.
TEST(JobStates, LinesThatDontReadAreCountedAndLeftOut) {
    JobStates states;
    states.set("Fotos", backupOn("A"));
    const std::string good = states.text();
    // The text searched for is 7 characters long, so adding 8 keeps it and the one character after
    // it. The line ends there, without the rest of its fields.
    const std::string torn = good.substr(0, good.find("\tuuid:A") + 8);  // cut mid-line
    const std::string bad[] = {
        "garbage\n",
        "Fotos\tuuid:A\tshown\t1\tfertig\t1\t2\t3\t4\n",         // a field short
        "Fotos\tuuid:A\tshown\t1\tvielleicht\t1\t2\t3\t4\t5\n",  // no such end
        "Fotos\tuuid:A\tshown\teins\tfertig\t1\t2\t3\t4\t5\n",   // no number
        "Fotos\tuuid:A\tshown\t1\tfertig\t1\t2\t3\t4\t-5\n",     // a negative count
        "Fotos\tuuid:\\x\tshown\t1\tfertig\t1\t2\t3\t4\t5\n",    // no such escape
        "\tuuid:A\tshown\t1\tfertig\t1\t2\t3\t4\t5\n",           // no name
    };
    // The comment line in front must not be counted, so exactly 1 is expected for each case, and
    // no half-filled record may be found under the name.
    for (const auto& line : bad) {
        std::size_t unreadable = 0;
        const JobStates read = JobStates::parse("# a comment\n" + line, unreadable);
        EXPECT_EQ(unreadable, 1u) << line;
        EXPECT_EQ(read.find("Fotos"), nullptr) << line;
    }
    std::size_t unreadable = 0;
    // The bad line follows a good one here, and the good record must survive it.
    EXPECT_EQ(*JobStates::parse(good + "garbage\n", unreadable).find("Fotos"), backupOn("A"));
    EXPECT_EQ(unreadable, 1u);
    // The count still holds 1 from the parse before. A parse that added to it would give 2, so
    // each call has to start counting afresh.
    JobStates::parse(torn, unreadable);
    EXPECT_EQ(unreadable, 1u);
}

// Backup, options and scheduled trouble are kept apart under the job's name, and a job may have
// one without the others: "nie gesichert" has trouble but no backup, "Fotos" a backup but no
// trouble.
TEST(JobStates, OptionsAndScheduledTroubleReadBackBesideTheBackup) {
    JobStates states;
    states.set("Fotos", backupOn("A"));
    states.setOptions("Fotos", {true, 7});
    // No number of days and 0 days are different settings. This job must read back with nullopt,
    // and "keine" below with 0.
    states.setOptions("nur prüfen", {true, std::nullopt});
    states.setOptions("keine", {false, 0});
    // The trouble's text holds a tab and a line break, so it needs the same escaping as names do.
    const ScheduledTrouble refused{1'797'000'100, ScheduledEnd::Refused, "anderes\tLaufwerk\n"};
    states.setTrouble("nie gesichert", refused);
    std::size_t unreadable = 99;
    const JobStates read = JobStates::parse(states.text(), unreadable);
    EXPECT_EQ(unreadable, 0u);
    EXPECT_EQ(*read.find("Fotos"), backupOn("A"));
    EXPECT_EQ(read.options("Fotos"), (JobOptions{true, 7}));
    EXPECT_EQ(read.options("nur prüfen"), (JobOptions{true, std::nullopt}));
    EXPECT_EQ(read.options("keine"), (JobOptions{false, 0}));
    // A job without an options line gives the default options, not an error.
    EXPECT_EQ(read.options("unbekannt"), JobOptions{});
    EXPECT_EQ(read.find("nie gesichert"), nullptr);
    ASSERT_NE(read.trouble("nie gesichert"), nullptr);
    EXPECT_EQ(*read.trouble("nie gesichert"), refused);
    EXPECT_EQ(read.trouble("Fotos"), nullptr);
    EXPECT_EQ(read.troubledJobs(), std::vector<std::string>{"nie gesichert"});
}

// Each line is parsed alone and must leave the job's options at their defaults. With "versionen"
// given twice, neither 3 nor 4 is taken: the whole line is dropped.
TEST(JobStates, OptionAndTroubleLinesThatDontReadAreLeftOut) {
    const std::string bad[] = {
        "Fotos\toptionen\tschnell\n",                   // no such option
        "Fotos\toptionen\tversionen=-1\n",              // a negative count of days
        "Fotos\toptionen\tversionen=3\tversionen=4\n",  // twice
        "Fotos\tgeplant\t1\tvielleicht\twas\n",         // no such end
        "Fotos\tgeplant\t1\tfehler\n",                  // a field short
        "Fotos\n",                                      // a name alone
    };
    for (const auto& line : bad) {
        std::size_t unreadable = 0;
        const JobStates read = JobStates::parse(line, unreadable);
        EXPECT_EQ(unreadable, 1u) << line;
        EXPECT_EQ(read.options("Fotos"), JobOptions{}) << line;
        EXPECT_TRUE(read.troubledJobs().empty()) << line;
    }
}

// Points the settings folder at a temporary tree for the length of one test. The old value is read
// when the fixture is constructed, before SetUp changes it, so TearDown can put it back for the
// tests that follow in the same process.
class StateFile : public ::testing::Test {
protected:
    void SetUp() override { test::setEnvironment("MORVEX_CONFIG_DIR", config.path("cfg")); }
    void TearDown() override { test::setEnvironment("MORVEX_CONFIG_DIR", saved); }

    const std::string saved = test::environment("MORVEX_CONFIG_DIR");
    TempTree config;
};

TEST_F(StateFile, IsWrittenIntoTheSettingsFolderAndReadBack) {
    const auto none = readJobStates();
    // No file yet is the normal first start: no problem, and read is true, which leaves the way
    // free for a first write.
    EXPECT_FALSE(none.problem);
    EXPECT_TRUE(none.read);
    JobStates states;
    states.set("Fotos", backupOn("A"));
    // The write returns a problem if there is one, so false means it succeeded.
    ASSERT_FALSE(writeJobStates(states));
    const auto read = readJobStates();
    EXPECT_FALSE(read.problem);
    ASSERT_NE(read.states.find("Fotos"), nullptr);
    EXPECT_EQ(*read.states.find("Fotos"), backupOn("A"));
    EXPECT_TRUE(config.exists("cfg/morvexstand.txt"));
}

// A folder at the file's name makes reading fail.
TEST_F(StateFile, OneThatIsNoFileIsReportedAndNotToBeWrittenOver) {
    config.folder("cfg/morvexstand.txt");
    const auto read = readJobStates();
    ASSERT_TRUE(read.problem);
    EXPECT_NE(read.problem->find("morvexstand.txt kann nicht gelesen werden"), std::string::npos);
    EXPECT_FALSE(read.read);
    EXPECT_EQ(read.states.find("Fotos"), nullptr);
    bool changed = false;
    // The change reads the file first and gives up when that fails: it returns the problem and
    // doesn't call the function. Going on with empty states would replace records that nobody
    // could read.
    EXPECT_TRUE(changeJobStates([&](JobStates&) { changed = true; }));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(config.exists("cfg/morvexstand.txt"));
}

// The change is applied to what the file holds at that moment, not to a copy read earlier. Writing
// back "mine" would lose the options of "Texte".
TEST_F(StateFile, AChangeKeepsWhatAnotherWroteSince) {
    JobStates mine;
    mine.set("Fotos", backupOn("A"));
    JobStates theirs = mine;
    theirs.setOptions("Texte", {true, std::nullopt});
    ASSERT_FALSE(writeJobStates(theirs));
    ASSERT_FALSE(changeJobStates([](JobStates& states) {
        states.setOptions("Fotos", {false, 3});
    }));
    const auto read = readJobStates();
    EXPECT_EQ(read.states.options("Texte"), (JobOptions{true, std::nullopt}));
    EXPECT_EQ(read.states.options("Fotos"), (JobOptions{false, 3}));
    EXPECT_EQ(*read.states.find("Fotos"), backupOn("A"));
}

// Unlike the folder above, this file could be read, only its lines make no sense. So there is a
// problem to report, yet read stays true.
TEST_F(StateFile, GarbageIsReportedAndCountsAsNoRecord) {
    config.file("cfg/morvexstand.txt", "\x01\xff garbage\n\n\t\t\t");
    const auto read = readJobStates();
    ASSERT_TRUE(read.problem);
    EXPECT_NE(read.problem->find("nicht lesbar"), std::string::npos) << *read.problem;
    EXPECT_TRUE(read.read);
}

}  // namespace
}  // namespace morvex::settings
