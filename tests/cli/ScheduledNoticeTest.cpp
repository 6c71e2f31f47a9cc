// A backup run by its timer that ends with failures, is refused for its drive or can't
// start shows a desktop notice naming the job and what went wrong, and leaves it in the
// state file for the window; one that ends well tells nothing and clears it. Runs on a
// private session bus (dbus-run-session) with a stand-in notification service.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliRun.h"
#include "NoticeRecorder.h"
#include "settings/JobStates.h"
#include "support/TempTree.h"

namespace morvex {
namespace {

using test::TempTree;

class ScheduledNotice : public ::testing::Test {
protected:
    // The plain setup backs up without errors: a file and a subfolder in the source, an empty
    // target, and one job in slot 1 of all three sections. Each test then adds its own obstacle.
    void SetUp() override {
        t.file("src/a.txt", "a");
        t.file("src/sub/b.txt", "b");
        t.folder("dst");
        config.file("morvex.ini", "[Eintrag]\r\nname1=Fotos\r\n[Quelle]\r\nname1=" + t.path("src") +
                                      "\r\n[Ziel]\r\nname1=" + t.path("dst") + "\r\n");
    }
    test::CliRun scheduledBackup() {
        return test::runCli({"backup", "--job", "Fotos", "--scheduled"},
                            {{"MORVEX_CONFIG_DIR", config.root()}});
    }
    // Reads the state file anew on each call. The parsed states are kept in a member because the
    // returned pointer has to outlive this function; the next call replaces them, so don't hold on
    // to an earlier pointer.
    const settings::ScheduledTrouble* keptTrouble() {
        std::size_t unreadable = 0;
        states = settings::JobStates::parse(config.read("morvexstand.txt"), unreadable);
        return states.trouble("Fotos");
    }

    TempTree config;
    TempTree t;
    settings::JobStates states;
};

struct Trouble {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*arrange)(TempTree& t, TempTree& config);
    int status;
    settings::ScheduledEnd end;
    const char* title;
    const char* told;  // in the notice's body and the state file's record
};

// In the first case src/a.txt can be copied and src/sub can't, which makes exactly one failure and
// status 1. The other two end before copying and give status 2.
const Trouble kTroubles[] = {
    {"failures",
     [](TempTree& t, TempTree&) { t.file("dst/sub", "a file where the source has a folder"); }, 1,
     settings::ScheduledEnd::Failures, "Geplante Sicherung von \u201EFotos\u201C mit Fehlern",
     "1 Fehler\n"},
    {"refused",
     [](TempTree&, TempTree& config) {
         // The record says the last backup went to a drive with another ID than the one the target
         // folder is on now.
         config.file("morvexstand.txt",
                     "Fotos\tuuid:elsewhere\t/media/usb (UUID elsewhere)\t1797000000\tfertig\t1\t0"
                     "\t0\t0\t1\n");
     },
     2, settings::ScheduledEnd::Refused, "Geplante Sicherung von \u201EFotos\u201C abgelehnt",
     "nicht mehr auf demselben Laufwerk"},
    {"not started", [](TempTree& t, TempTree&) { std::filesystem::remove_all(t.path("src")); }, 2,
     settings::ScheduledEnd::NotStarted, "Geplante Sicherung von \u201EFotos\u201C nicht gestartet",
     "src"},
};

class ScheduledTrouble : public ScheduledNotice, public ::testing::WithParamInterface<Trouble> {};

TEST_P(ScheduledTrouble, IsToldOnTheDesktopAndKeptForTheWindow) {
    const Trouble& trouble = GetParam();
    // The obstacle has to be in place and the recorder running before the backup starts, or its
    // notice would be missed.
    trouble.arrange(t, config);
    const test::NoticeRecorder recorder;
    ASSERT_EQ(recorder.failure(), "");
    const auto run = scheduledBackup();
    EXPECT_EQ(run.status, trouble.status) << run.err;
    const auto notices = recorder.notices();
    ASSERT_EQ(notices.size(), 1u) << run.err;
    EXPECT_EQ(notices[0].app, "morvex");
    EXPECT_EQ(notices[0].title, trouble.title);
    EXPECT_NE(notices[0].body.find(trouble.told), std::string::npos) << notices[0].body;
    // Urgency 2 is "critical" in the desktop notification standard.
    EXPECT_EQ(notices[0].urgency, 2);
    const auto* kept = keptTrouble();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->end, trouble.end);
    // The window later shows the same text as the notice, so both must be equal and not just
    // alike.
    EXPECT_EQ(kept->what, notices[0].body);
}

INSTANTIATE_TEST_SUITE_P(Runs, ScheduledTrouble, ::testing::ValuesIn(kTroubles),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows no spaces in test names: "not started" becomes
                             // "notstarted".
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(ScheduledNotice, TheFirstFailuresAreNamed) {
    // Four folders of the source each meet a file of the same name in the target. The folder sub
    // from the setup is not blocked, so the count is exactly 4.
    for (const char* name : {"x", "y", "z", "w"}) {
        t.file(std::string("src/") + name + "/f.txt", "f");
        t.file(std::string("dst/") + name, "in the folder's way");
    }
    const test::NoticeRecorder recorder;
    ASSERT_EQ(scheduledBackup().status, 1);
    const auto notices = recorder.notices();
    ASSERT_EQ(notices.size(), 1u);
    const std::string& body = notices[0].body;
    // rfind from position 0 can match at the very start alone, so this asks whether the body
    // begins with the count.
    EXPECT_EQ(body.rfind("4 Fehler\n", 0), 0u) << body;
    EXPECT_NE(body.find(t.path("dst/w")), std::string::npos) << body;
    // Of the 4 failures three are named and the remaining one is counted.
    EXPECT_NE(body.find("\nund 1 weitere"), std::string::npos) << body;
}

TEST_F(ScheduledNotice, ARunThatEndsWellTellsNothingAndClearsWhatWasKept) {
    t.file("dst/sub", "in the way");
    {
        // The block ends the first recorder before the second one starts, so the notice of the
        // failed run can't be counted for the good one.
        const test::NoticeRecorder recorder;
        ASSERT_EQ(scheduledBackup().status, 1);
    }
    ASSERT_NE(keptTrouble(), nullptr);
    std::filesystem::remove(t.path("dst/sub"));
    const test::NoticeRecorder recorder;
    const auto run = scheduledBackup();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(recorder.notices().empty());
    EXPECT_EQ(keptTrouble(), nullptr);
    // Looks at the states that keptTrouble has just read in the line above, so the two checks must
    // stay in this order. The trouble is gone but the job's own record remains.
    EXPECT_NE(states.find("Fotos"), nullptr);
}

TEST_F(ScheduledNotice, WithoutANotificationServiceTheTroubleIsStillKept) {
    t.file("dst/sub", "in the way");
    // No recorder runs in this test. The status is still that of the backup: a notice that can't
    // be shown is told on stderr and changes nothing else.
    const auto run = scheduledBackup();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Keine Desktop-Benachrichtigung"), std::string::npos) << run.err;
    EXPECT_NE(keptTrouble(), nullptr);
}

TEST_F(ScheduledNotice, ABackupNotRunByTheTimerTellsNoDesktop) {
    t.file("dst/sub", "in the way");
    const test::NoticeRecorder recorder;
    // The same failure as before but without --scheduled: the exit status stays 1, while neither a
    // notice nor a kept trouble may appear.
    const auto run =
        test::runCli({"backup", "--job", "Fotos"}, {{"MORVEX_CONFIG_DIR", config.root()}});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(recorder.notices().empty());
    EXPECT_EQ(keptTrouble(), nullptr);
}

}  // namespace
}  // namespace morvex
