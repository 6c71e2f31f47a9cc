// Runs the built morvex-cli on real temporary trees, as a script would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "CliRun.h"
#include "engine/Workspace.h"
#include "engine/pass/Passes.h"
#include "engine/pass/ResultKind.h"
#include "support/TempTree.h"
#include "words/PassWords.h"

namespace morvex {
namespace {

using test::CliRun;
using test::TempTree;

using test::Environment;

#ifndef _WIN32
// MORVEX_CONFIG_DIR on `configDir`, and the fault shim loaded ahead of the program to make
// reading `folder` fail as `variable` says. A sanitizer's runtime then no longer comes
// first, which it would refuse.
Environment withReadFault(const std::string& configDir, const char* variable,
                          const std::string& folder) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {{"MORVEX_CONFIG_DIR", configDir},
            {"LD_PRELOAD", MORVEX_READ_FAULT_SHIM},
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"},
            {variable, folder}};
}
#endif

// The result lines the engine itself produces for a check pass, in the CLI's format.
std::string engineCheckLines(const std::string& source, const std::string& target) {
    struct Lines : PassListener {
        void resultAdded(const ResultRow& row) override {
            text += std::string(kindText(row.kind)) + "\t" + std::string(row.folder) + "\t" +
                    std::string(row.name) + "\n";
        }
        std::string text;
    } lines;
    Passes::run({source, target, {}, {}}, lines);
    return lines.text;
}

class Cli : public ::testing::Test {
protected:
    CliRun cli(const std::vector<std::string>& args) {
        return test::runCli(args, {{"MORVEX_CONFIG_DIR", config.root()}});
    }

    TempTree config;
    TempTree t;
};

TEST_F(Cli, CheckPrintsWhatTheEngineFindsInItsOrder) {
    t.file("src/b.txt", "b", 2000000000);
    t.file("src/A.txt", "a", 2000000000);
    t.file("src/sub/c.txt", "c", 2000000000);
    t.file("src/old.txt", "old", 1000000000);
    t.file("dst/old.txt", "newer", 2000000000);
    const auto expected = engineCheckLines(t.path("src"), t.path("dst"));
    ASSERT_FALSE(expected.empty());
    const auto run = cli({"check", t.path("src"), t.path("dst")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    EXPECT_NE(run.out.find("anders\t" + t.path("src") + "\told.txt\n"), std::string::npos);
    EXPECT_NE(run.err.find("0 Fehler"), std::string::npos);
}

TEST_F(Cli, BackupThenCheckPrintsNothing) {
    t.file("src/a.txt", "a", 2000000000);
    t.file("src/deep/er/b.txt", "b", 2000000000);
    t.folder("dst");
    // At the lowest priority, a backup does the same.
    const auto backup = cli({"backup", "--gentle", t.path("src"), t.path("dst")});
    EXPECT_EQ(backup.status, 0) << backup.err;
    // "[deep]" sorts before "a.txt": a subfolder's rows stand at its entry's place.
    EXPECT_EQ(backup.out, "neu\t" + t.path("src/deep/er") + "\tb.txt\n" + "neu\t" + t.path("src") +
                              "\ta.txt\n");
    EXPECT_EQ(t.read("dst/deep/er/b.txt"), "b");
    const auto check = cli({"check", t.path("src"), t.path("dst")});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, "");
}

// A verified backup proves its copies; a check by contents then finds the one changed with
// its size and time kept.
TEST_F(Cli, AVerifiedBackupThenACheckByContentsFindsAChangeTheTimesHide) {
    t.file("src/a.txt", "a", 2000000000);
    t.file("src/b.txt", "b", 2000000000);
    t.folder("dst");
    const auto backup = cli({"backup", "--verify", t.path("src"), t.path("dst")});
    EXPECT_EQ(backup.status, 0) << backup.err;
    EXPECT_EQ(t.read("dst/b.txt"), "b");
    t.file("dst/b.txt", "B", 2000000000);
    EXPECT_EQ(cli({"check", t.path("src"), t.path("dst")}).out, "");
    const auto check = cli({"check", "--contents", t.path("src"), t.path("dst")});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "inhalt\t" + t.path("src") + "\tb.txt\n");
}

TEST_F(Cli, FailedFolderGivesStatusOneAndIsListed) {
    t.file("src/sub/a.txt", "a");
    t.file("dst/sub", "a file where the folder should go");
    const auto run = cli({"backup", t.path("src"), t.path("dst")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(t.path("dst/sub") + "\t"), std::string::npos) << run.err;
}

// A folder that fails to be read, as on a failing disk: the fault shim makes opening or
// reading it fail with EIO. It is listed with its reason and the status is 1, and no file is
// compared against a target that could not be read.
#ifndef _WIN32
// Linux only: a preloaded library makes the reads fail; FIFOs and /dev/zero.
TEST_F(Cli, AFolderThatCantBeReadIsListedNeverTakenForEmpty) {
    struct Case {
        const char* variable;
        const char* folder;
        std::vector<std::string> copied;
    };
    const Case cases[] = {
        {"MORVEX_FAIL_OPENDIR", "src", {"sub/"}},
        {"MORVEX_FAIL_READDIR", "src", {"sub/"}},
        {"MORVEX_FAIL_OPENDIR", "src/sub", {"a.txt", "sub/"}},
        {"MORVEX_FAIL_READDIR", "src/sub", {"a.txt", "sub/"}},
        {"MORVEX_FAIL_READDIR", "dst", {"sub/"}},
        {"MORVEX_FAIL_OPENDIR", "dst/sub", {"a.txt", "sub/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " " + c.folder);
        TempTree tree;
        tree.file("src/a.txt", "a");
        tree.file("src/sub/b.txt", "b");
        tree.folder("dst/sub");
        const auto run =
            test::runCli({"backup", tree.path("src"), tree.path("dst")},
                         withReadFault(config.root(), c.variable, tree.path(c.folder)));
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(std::string("\n") + tree.path(c.folder) + "\t"), std::string::npos)
            << run.err;
        EXPECT_EQ(tree.list("dst"), c.copied);
    }
    t.file("d/a.txt");
    const auto list = test::runCli(
        {"list", t.path("d")}, withReadFault(config.root(), "MORVEX_FAIL_READDIR", t.path("d")));
    EXPECT_EQ(list.status, 2);
    EXPECT_EQ(list.out, "");
    EXPECT_NE(list.err.find("Ordner " + t.path("d") + " kann nicht gelesen werden"),
              std::string::npos)
        << list.err;
}

// Settings and mask files that are no regular file: each command ends at once, with the
// read error where the file is needed.
TEST_F(Cli, SettingsAndMaskFilesThatAreNoFilesNeverHang) {
    t.folder("d");
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
        TempTree settings;
        auto odd = [&](const char* name) {
            return fifo ? settings.fifo(name) : settings.link(name, "/dev/zero");
        };
        const std::string masks = odd("morvexaus.txt");
        odd("morvex.ini");
        const std::string opened = "Datei " + masks + " kann nicht geöffnet werden";
        auto run = test::runCli({"list", t.path("d")}, {{"MORVEX_CONFIG_DIR", settings.root()}});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(opened), std::string::npos) << run.err;
        run = cli({"list", "--exceptions", masks, t.path("d")});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(opened), std::string::npos) << run.err;
        run = test::runCli({"jobs"}, {{"MORVEX_CONFIG_DIR", settings.root()}});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
    }
}

#endif

// A morvex.ini that is there but refused is said to be, with the reason, by every command
// that reads the jobs: taken for an empty file, it would list no jobs and call every job
// unknown.
TEST_F(Cli, ARefusedSettingsFileIsNeverTakenForAnEmptyOne) {
    struct Case {
        const char* kind;
        std::function<void(TempTree&)> make;
        std::string reason;
    };
    const std::string noFile = "sie ist keine gewöhnliche Datei";
    const Case cases[] = {
#ifdef _WIN32
        // Windows opens no folder as a file: the system says why.
        {"folder", [](TempTree& s) { s.folder("morvex.ini"); }, ""},
#else
        {"folder", [](TempTree& s) { s.folder("morvex.ini"); }, noFile},
#endif
        {"over 16 MB",
         [](TempTree& s) {
             std::filesystem::resize_file(test::nativePath(s.file("morvex.ini")), (16 << 20) + 1);
         },
         "sie ist größer als 16 MB"},
#ifndef _WIN32
        {"FIFO", [](TempTree& s) { s.fifo("morvex.ini"); }, noFile},
        {"link to /dev/zero", [](TempTree& s) { s.link("morvex.ini", "/dev/zero"); }, noFile},
#endif
    };
    t.folder("src");
    t.folder("dst");
    const std::vector<std::vector<std::string>> commands = {
        {"jobs"},
        {"backup", "--job", "Fotos"},
        {"check", "--job", "Fotos"},
        {"schedule", "--job", "Fotos", "--daily", "07:30"},
    };
    for (const auto& c : cases) {
        TempTree settings, xdg;
        c.make(settings);
        const std::string refused = "morvex-cli: Die Einstellungsdatei " +
                                    settings.path("morvex.ini") + " kann nicht gelesen werden: ";
        for (const auto& args : commands) {
            SCOPED_TRACE(std::string(c.kind) + ": " + ::testing::PrintToString(args));
            const auto run = test::runCli(
                args, {{"MORVEX_CONFIG_DIR", settings.root()}, {"XDG_CONFIG_HOME", xdg.root()}});
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err.substr(0, refused.size()), refused) << run.err;
            if (!c.reason.empty()) {
                EXPECT_EQ(run.err, refused + c.reason + "\n");
            }
        }
        EXPECT_TRUE(xdg.list().empty());
    }
    EXPECT_TRUE(t.list("dst").empty());
}

TEST_F(Cli, NothingIsWalkedWhenThePassCannotStart) {
    t.file("src/a.txt");
    t.folder("dst");
    t.file("masks.txt", "[abc\r\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"backup"}, "falsche Anzahl"},
        {{"backup", t.path("missing"), t.path("dst")}, "kann nicht geöffnet werden"},
        {{"backup", t.path("src"), t.path("src/a.txt")}, "kann nicht geöffnet werden"},
        {{"backup", "--job", "Fotos"}, "Job Fotos ist nicht gespeichert"},
        {{"backup", "--exceptions", t.path("masks.txt"), t.path("src"), t.path("dst")},
         "'[abc' ist eine ungültige Maske für (5)"},
        {{"backup", "--exceptions", t.path("nomasks.txt"), t.path("src"), t.path("dst")},
         "kann nicht geöffnet werden"},
    };
    for (const auto& c : cases) {
        const auto run = cli(c.args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(t.list("dst").empty());
}

TEST_F(Cli, ListShowsTheFilteredListing) {
    t.file("d/keep.txt");
    t.file("d/x.tmp");
    t.folder("d/Temp");
    t.file("masks.txt", "*.tmp\r\n[[]Temp]\r\n");
    config.file("morvexaus.txt", "keep*\r\n");
    EXPECT_EQ(cli({"list", "--no-exceptions", t.path("d")}).out,
              "[.]\n[..]\n[Temp]\nkeep.txt\nx.tmp\n");
    EXPECT_EQ(cli({"list", "--exceptions", t.path("masks.txt"), t.path("d")}).out,
              "[.]\n[..]\nkeep.txt\n");
    EXPECT_EQ(cli({"list", t.path("d")}).out, "[.]\n[..]\n[Temp]\nx.tmp\n");
}

TEST_F(Cli, MatchTestsEachName) {
    auto run = cli({"match", "--", "*.TXT", "a.txt", "-b.doc", "Ä.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1\ta.txt\n0\t-b.doc\n1\tÄ.txt\n");
    run = cli({"match", "[ab-]", "a"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'[ab-]' ist eine ungültige Maske für (6)"), std::string::npos);
}

TEST_F(Cli, JobsAndPassesByJobName) {
    t.file("src/a.txt", "a");
    t.folder("dst");
    config.file("morvex.ini", "[Eintrag]\r\nname1=Fotos\r\nname3=Texte\r\n[Quelle]\r\nname1=" +
                                  t.path("src") + "\r\n[Ziel]\r\nname1=" + t.path("dst") + "\r\n");
    EXPECT_EQ(cli({"jobs"}).out,
              "1\tFotos\t" + t.path("src") + "\t" + t.path("dst") + "\n3\tTexte\t\t\n");
    const auto run = cli({"backup", "--job", "Fotos"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(t.read("dst/a.txt"), "a");
    EXPECT_EQ(cli({"check", "--job", "fotos"}).status, 2);  // names are exact in case
}

// A job's own setting, kept in the state file beside its last backup, has its backups read
// every copy back; --verify does it for any backup. Only a stored job has a setting.
TEST_F(Cli, AJobsBackupsVerifyWhenItsSettingSaysSo) {
    t.file("src/a.txt", "a");
    t.folder("dst");
    config.file("morvex.ini", "[Eintrag]\r\nname1=Fotos\r\n[Quelle]\r\nname1=" + t.path("src") +
                                  "\r\n[Ziel]\r\nname1=" + t.path("dst") + "\r\n");
    EXPECT_EQ(cli({"options", "--job", "Fotos"}).out, "verify\tausgeschaltet\nversions\t30\n");
    auto backup = cli({"backup", "--job", "Fotos"});
    EXPECT_EQ(backup.status, 0) << backup.err;
    EXPECT_EQ(backup.err.find("überprüft"), std::string::npos) << backup.err;

    EXPECT_EQ(cli({"options", "--job", "Fotos", "--verify"}).status, 0);
    EXPECT_EQ(cli({"options", "--job", "Fotos"}).out, "verify\teingeschaltet\nversions\t30\n");
    EXPECT_NE(config.read("morvexstand.txt").find("Fotos\toptionen\tüberprüfen\n"),
              std::string::npos);
    t.file("src/b.txt", "b");
    backup = cli({"backup", "--job", "Fotos"});
    EXPECT_EQ(backup.status, 0) << backup.err;
    EXPECT_NE(backup.err.find(", 1 Kopie überprüft, 0 Fehler"), std::string::npos) << backup.err;

    EXPECT_EQ(cli({"options", "--job", "Fotos", "--no-verify"}).status, 0);
    t.file("src/c.txt", "c");
    backup = cli({"backup", "--job", "Fotos", "--verify"});
    EXPECT_NE(backup.err.find(", 1 Kopie überprüft, 0 Fehler"), std::string::npos) << backup.err;
    EXPECT_EQ(cli({"options", "--job", "Fotos"}).out, "verify\tausgeschaltet\nversions\t30\n");

    const auto unknown = cli({"options", "--job", "fotos", "--verify"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("Job fotos ist nicht gespeichert"), std::string::npos);
    EXPECT_EQ(config.read("morvexstand.txt").find("fotos"), std::string::npos);
}

// How long a backup keeps what it replaces: --keep-versions, else the job's own days stored
// with options --keep-versions, else 30; 0 keeps nothing.
TEST_F(Cli, KeepVersionsComesFromTheCommandLineElseTheJobElseTheDefault) {
    const std::string versions = "dst/.morvex-versionen";
    t.file("src/a.txt", "one", 2000000000);
    t.file("dst/a.txt", "old", 1000000000);
    config.file("morvex.ini", "[Eintrag]\r\nname1=Fotos\r\n[Quelle]\r\nname1=" + t.path("src") +
                                  "\r\n[Ziel]\r\nname1=" + t.path("dst") + "\r\n");
    auto run = cli({"options", "--job", "Fotos", "--keep-versions", "0"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(config.read("morvexstand.txt").find("versionen=0"), std::string::npos);
    EXPECT_EQ(cli({"options", "--job", "Fotos"}).out, "verify\tausgeschaltet\nversions\t0\n");
    run = cli({"backup", "--job", "Fotos"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(t.read("dst/a.txt"), "one");
    EXPECT_FALSE(t.exists(versions));

    t.file("src/a.txt", "two", 2000000100);
    run = cli({"backup", "--job", "Fotos", "--keep-versions", "7"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("; 1 Version aufbewahrt (3 Bytes), 0 alte Versionen entfernt\n"),
              std::string::npos)
        << run.err;
    ASSERT_EQ(t.list(versions).size(), 2u);
    EXPECT_EQ(t.read(versions + "/" + t.list(versions)[1]), "one");

    // Folders given on the command line are no job: the default keeps.
    t.file("src/a.txt", "three", 2000000200);
    EXPECT_EQ(cli({"backup", t.path("src"), t.path("dst")}).status, 0);
    EXPECT_EQ(t.list(versions).size(), 4u);

    run = cli({"options", "--job", "Fehlt", "--keep-versions", "3"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Job Fehlt ist nicht gespeichert"), std::string::npos) << run.err;
}

// The last backup of each job, in local time for scripts to sort, and how it ended; a job
// never backed up, or one whose record can't be read, has empty fields.
TEST_F(Cli, JobsLongTellsEachJobsLastBackup) {
    config.file("morvex.ini", "[Eintrag]\r\nname1=Fotos\r\nname2=Neu\r\nname3=Alt\r\n");
    config.file("morvexstand.txt",
                "Fotos\tuuid:A\t/media/A\t1797564600\tfehler\t1\t0\t0\t2\t9\n"
                "Alt\tuuid:A\t/media/A\t1797564600\tabgebrochen\t1\t0\t0\t0\t9\n"
                "Neu\tgarbage\n");
    const auto run = test::runCli({"jobs", "--long"}, {{"MORVEX_CONFIG_DIR", config.root()},
                                                       {"XDG_CONFIG_HOME", config.path("none")},
                                                       {"TZ", "UTC0"}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "1\tFotos\t\t\t2026-12-18 03:30\t2 Fehler\t\n"
              "2\tNeu\t\t\t\t\t\n"
              "3\tAlt\t\t\t2026-12-18 03:30\tabgebrochen\t\n");
    EXPECT_NE(run.err.find("morvexstand.txt: 1 Zeile ist nicht lesbar"), std::string::npos)
        << run.err;
    EXPECT_EQ(cli({"jobs"}).out, "1\tFotos\t\t\n2\tNeu\t\t\n3\tAlt\t\t\n");
}

// A target folder of 2,057 characters whose first 2,047 end in a separator: cut, it names
// its own parent folder.
TEST_F(Cli, APassRefusesAJobWhoseFolderWasCutOnReading) {
    const std::string parent = t.deepFolder("dst", 2046);
    const std::string target = t.folder(parent.substr(t.root().size() + 1) + "/0123456789");
    ASSERT_EQ(target.size(), 2057u);
    t.file("src/a.txt", "a");
    config.file("morvex.ini", "[Eintrag]\r\nname1=Tief\r\n[Quelle]\r\nname1=" + t.path("src") +
                                  "\r\n[Ziel]\r\nname1=" + target + "\r\n");
    const auto run = cli({"backup", "--job", "Tief"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("wurde beim Lesen gekürzt"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(parent + "/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(target + "/a.txt"));
}

// A usage error says in one line what is wrong and where the help is, so that the message
// is not lost above a screen of help.
TEST_F(Cli, AUsageErrorIsOneLineThatPointsToTheHelp) {
    struct Case {
        std::vector<std::string> args;
        std::string what;
    };
    const Case cases[] = {
        {{}, "kein Befehl angegeben"},
        {{"sync", "/a", "/b"}, "unbekannter Befehl: sync"},
        {{"check", "/a"}, "falsche Anzahl von Argumenten für check"},
        {{"list", "--frobnicate", "/a"}, "unbekannte Option für list: --frobnicate"},
        {{"match", "--exceptions"}, "unbekannte Option für match: --exceptions"},
        {{"check", "--job"}, "--job braucht einen Wert"},
        {{"schedule", "--job", "Fotos", "--daily", "24:00"},
         "--daily braucht eine Uhrzeit HH:MM von 00:00 bis 23:59: 24:00"},
        {{"backup", "--keep-versions", "-1", "/a", "/b"},
         "--keep-versions braucht eine Zahl von Tagen von 0 bis 36500: -1"},
        {{"backup", "--keep-versions", "36501", "/a", "/b"},
         "--keep-versions braucht eine Zahl von Tagen von 0 bis 36500: 36501"},
        {{"check", "--keep-versions", "3", "/a", "/b"},
         "unbekannte Option für check: --keep-versions"},
        {{"jobs", "--keep-versions", "3"}, "unbekannte Option für jobs: --keep-versions"},
        {{"options", "--keep-versions", "3"}, "options braucht --job NAME"},
    };
    for (const auto& c : cases) {
        const auto run = cli(c.args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "morvex-cli: " + c.what + " (Hilfe: morvex-cli --help)\n");
    }
}

TEST_F(Cli, VersionAndHelp) {
    EXPECT_EQ(cli({"--version"}).out, "morvex-cli " MORVEX_VERSION "\n");
    EXPECT_NE(cli({"--help"}).out.find("morvex-cli check"), std::string::npos);
}

TEST_F(Cli, TheSummaryCountsTheBytesOfEveryCopyAndNothingElse) {
    t.file("src/new.txt", std::string(1000, 'n'), 2000000000);
    t.file("src/sub/deep.txt", "12345", 2000000000);
    t.file("src/newer.txt", "newer text", 2000000000);
    t.file("dst/newer.txt", "the old, longer contents", 1000000000);
    t.file("src/same.txt", "unchanged, not copied", 2000000000);
    t.file("dst/same.txt", "unchanged, not copied", 2000000000);
    // 1000 + 5 + 10 bytes: the copy over the older file counts its source's size, and the
    // older file kept is counted apart.
    const auto backup = cli({"backup", t.path("src"), t.path("dst")});
    EXPECT_EQ(backup.status, 0) << backup.err;
    EXPECT_NE(backup.err.find("sichern fertig: "), std::string::npos) << backup.err;
    EXPECT_NE(backup.err.find(" 3 Dateien kopiert (1015 Bytes), 1 Ordner angelegt, 0 Fehler; 1 "
                              "Version aufbewahrt (24 Bytes), 0 alte Versionen entfernt\n"),
              std::string::npos)
        << backup.err;

    t.file("src/later.txt", "later", 2000000000);
    const auto check = cli({"check", t.path("src"), t.path("dst")});
    EXPECT_NE(check.err.find(" 0 Dateien kopiert (0 Bytes), 0 Ordner angelegt, 0 Fehler\n"),
              std::string::npos)
        << check.err;
    const auto again = cli({"backup", t.path("src"), t.path("dst")});
    EXPECT_NE(again.err.find(" 1 Dateien kopiert (5 Bytes), 0 Ordner angelegt, 0 Fehler\n"),
              std::string::npos)
        << again.err;
}

}  // namespace
}  // namespace morvex
