// The record of each job's last backup reads back as written, whatever bytes a name or a
// drive holds; a file that is torn, garbled or no file at all is reported, counts as no
// record, and is never written over when it could not be read.

#include <gtest/gtest.h>

#include <string>

#include "settings/JobStates.h"
#include "support/TempTree.h"
#include "support/TestSystem.h"

namespace morvex::settings {
namespace {

using test::TempTree;

LastBackup backupOn(const std::string& drive) {
    LastBackup backup;
    backup.driveId = "uuid:" + drive;
    backup.driveShown = "/media/" + drive + " (UUID " + drive + ")";
    backup.endedAt = 1'797'000'000;
    backup.end = BackupEnd::Failures;
    backup.counts = {120, 3, 2, 1, 45'300'000};
    return backup;
}

TEST(JobStates, ReadBackAsWrittenWhateverTheNamesHold) {
    JobStates states;
    const std::string names[] = {"Fotos", "tab\there", "line\nbreak", "back\\slash\\t", "Bücher"};
    for (const auto& name : names) states.set(name, backupOn(name));
    LastBackup stopped = backupOn("x");
    stopped.end = BackupEnd::Stopped;
    states.set("stopped", stopped);
    std::size_t unreadable = 99;
    const JobStates read = JobStates::parse(states.text(), unreadable);
    EXPECT_EQ(unreadable, 0u);
    for (const auto& name : names) {
        ASSERT_NE(read.find(name), nullptr) << name;
        EXPECT_EQ(*read.find(name), backupOn(name)) << name;
    }
    EXPECT_EQ(*read.find("stopped"), stopped);
    EXPECT_EQ(read.find("Fotos alt"), nullptr);
}

TEST(JobStates, LinesThatDontReadAreCountedAndLeftOut) {
    JobStates states;
    states.set("Fotos", backupOn("A"));
    const std::string good = states.text();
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
    for (const auto& line : bad) {
        std::size_t unreadable = 0;
        const JobStates read = JobStates::parse("# a comment\n" + line, unreadable);
        EXPECT_EQ(unreadable, 1u) << line;
        EXPECT_EQ(read.find("Fotos"), nullptr) << line;
    }
    std::size_t unreadable = 0;
    EXPECT_EQ(*JobStates::parse(good + "garbage\n", unreadable).find("Fotos"), backupOn("A"));
    EXPECT_EQ(unreadable, 1u);
    JobStates::parse(torn, unreadable);
    EXPECT_EQ(unreadable, 1u);
}

class StateFile : public ::testing::Test {
protected:
    void SetUp() override { test::setEnvironment("MORVEX_CONFIG_DIR", config.path("cfg")); }
    void TearDown() override { test::setEnvironment("MORVEX_CONFIG_DIR", saved); }

    const std::string saved = test::environment("MORVEX_CONFIG_DIR");
    TempTree config;
};

TEST_F(StateFile, IsWrittenIntoTheSettingsFolderAndReadBack) {
    const auto none = readJobStates();
    EXPECT_FALSE(none.problem);
    EXPECT_TRUE(none.read);
    JobStates states;
    states.set("Fotos", backupOn("A"));
    ASSERT_FALSE(writeJobStates(states));
    const auto read = readJobStates();
    EXPECT_FALSE(read.problem);
    ASSERT_NE(read.states.find("Fotos"), nullptr);
    EXPECT_EQ(*read.states.find("Fotos"), backupOn("A"));
    EXPECT_TRUE(config.exists("cfg/morvexstand.txt"));
}

TEST_F(StateFile, OneThatIsNoFileIsReportedAndNotToBeWrittenOver) {
    config.folder("cfg/morvexstand.txt");
    const auto read = readJobStates();
    ASSERT_TRUE(read.problem);
    EXPECT_NE(read.problem->find("morvexstand.txt kann nicht gelesen werden"), std::string::npos);
    EXPECT_FALSE(read.read);
    EXPECT_EQ(read.states.find("Fotos"), nullptr);
}

TEST_F(StateFile, GarbageIsReportedAndCountsAsNoRecord) {
    config.file("cfg/morvexstand.txt", "\x01\xff garbage\n\n\t\t\t");
    const auto read = readJobStates();
    ASSERT_TRUE(read.problem);
    EXPECT_NE(read.problem->find("nicht lesbar"), std::string::npos) << *read.problem;
    EXPECT_TRUE(read.read);
}

}  // namespace
}  // namespace morvex::settings
