// A job's backups stay on the drive of its last backup: with the drive gone and its mount
// point a plain folder on the system disk, a check and a backup by the job's name refuse
// and write nothing, until the new drive is taken.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <string>

#include "CliRun.h"
#include "support/TempTree.h"

namespace morvex {
namespace {

using test::TempTree;

class TargetDrive : public ::testing::Test {
protected:
    void SetUp() override {
        t.file("src/a.txt", "a");
        t.folder("drive");
        // A tmpfs stands for the USB drive; mounting one takes root.
        if (::mount("morvex-test", t.path("drive").c_str(), "tmpfs", 0, nullptr) != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here (not root)";
        mounted = true;
        t.folder("drive/backup");
        config.file("morvex.ini", "[Eintrag]\r\nname1=Fotos\r\n[Quelle]\r\nname1=" + t.path("src") +
                                      "\r\n[Ziel]\r\nname1=" + t.path("drive/backup") + "\r\n");
    }
    void TearDown() override {
        if (mounted) ::umount(t.path("drive").c_str());
    }
    test::CliRun cli(const std::vector<std::string>& args) {
        return test::runCli(args, {{"MORVEX_CONFIG_DIR", config.root()}});
    }
    // The drive pulled out, and its mount point's folder made again on the system disk.
    void unplug() {
        ASSERT_EQ(::umount(t.path("drive").c_str()), 0);
        mounted = false;
        t.folder("drive/backup");
    }

    TempTree config;
    TempTree t;
    bool mounted = false;
};

TEST_F(TargetDrive, APassOntoAnotherDriveIsRefusedUntilTheNewDriveIsTaken) {
    const auto first = cli({"backup", "--job", "Fotos"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(config.exists("morvexstand.txt"));
    unplug();
    for (const char* command : {"check", "backup"}) {
        const auto refused = cli({command, "--job", "Fotos"});
        EXPECT_EQ(refused.status, 2) << command;
        EXPECT_NE(refused.err.find("Das Ziel von \u201EFotos\u201C liegt nicht mehr auf demselben "
                                   "Laufwerk"),
                  std::string::npos)
            << refused.err;
        EXPECT_NE(refused.err.find("tmpfs"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
        EXPECT_TRUE(t.list("drive/backup").empty()) << command;
    }
    // Folders given on the command line are no job: nothing is compared.
    EXPECT_EQ(cli({"check", t.path("src"), t.path("drive/backup")}).status, 0);

    // Taken by a check, the new drive is the job's for the backup too.
    const auto taken = cli({"check", "--job", "Fotos", "--new-target"});
    EXPECT_EQ(taken.status, 0) << taken.err;
    const auto backup = cli({"backup", "--job", "Fotos"});
    EXPECT_EQ(backup.status, 0) << backup.err;
    EXPECT_EQ(t.read("drive/backup/a.txt"), "a");
    const auto next = cli({"check", "--job", "Fotos"});
    EXPECT_EQ(next.status, 0) << next.err;
}

TEST_F(TargetDrive, AStateFileThatCantBeReadIsToldAndKeepsNoJobFromRunning) {
    config.folder("morvexstand.txt");
    const auto run = cli({"backup", "--job", "Fotos"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("morvexstand.txt kann nicht gelesen werden"), std::string::npos)
        << run.err;
    EXPECT_EQ(t.read("drive/backup/a.txt"), "a");
    EXPECT_TRUE(config.list("morvexstand.txt").empty());
}

}  // namespace
}  // namespace morvex
