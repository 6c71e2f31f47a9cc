// morvex-cli schedule: the systemd user units it writes, lists and removes, and how a job
// name of any bytes stays one quoted argument and one unit name.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "CliRun.h"
#include "cli/TimerUnits.h"
#include "settings/TimerFiles.h"
#include "support/TempTree.h"

namespace morvex {
namespace {

using test::TempTree;

// Names a user may give a job, each with something a unit file or a shell would read; as
// many as there are job slots.
const std::vector<std::string>& hostileNames() {
    // Built once and handed out by reference, so each call sees the same names in the same order.
    // None holds a line break, because storeJobs puts each name on a line of its own, and none
    // holds a zero byte, which could not pass through a program argument.
    static const std::vector<std::string> names = {
        "a b",       "$HOME%n",    "\"; rm -rf ~ #",
        "../../etc", "-x/y",       "back\\slash",
        "tab\there", "Bücher\xff", "x;ExecStartPre=/bin/false",
    };
    return names;
}

TEST(TimerUnits, UnitNamesAreWhatSystemdEscapeWrites) {
    // A slash turns into "-", so a real "-" has to become \x2d to stay distinct. A dot is escaped
    // at the start of the name but stays further on: "../../etc" gives \x2e for the first dot,
    // then ".", "-", "..", "-", "etc". Bytes outside ASCII are escaped one by one, so "ü" becomes
    // \xc3\xbc.
    const std::pair<std::string, std::string> cases[] = {
        {"Fotos", "Fotos"},
        {"a b", "a\\x20b"},
        {"../../etc", "\\x2e.-..-etc"},
        {".versteckt", "\\x2eversteckt"},
        {"-", "\\x2d"},
        {"back\\slash", "back\\x5cslash"},
        {"tab\there", "tab\\x09here"},
        {"Bücher", "B\\xc3\\xbccher"},
        {"x:y_z.1", "x:y_z.1"},
    };
    // Each pair is checked in both directions: the name gives the escaped part, and a timer file
    // with that part gives the name back. An escape that lost a byte would fail the second check.
    for (const auto& [name, part] : cases) {
        EXPECT_EQ(settings::escapeUnitNamePart(name), part);
        EXPECT_EQ(settings::jobOfTimerFile("morvex-backup-" + part + ".timer"), name);
    }
    // Only the spelling this program writes names a job.
    for (const char* other :
         {"morvex-backup-\\x41.timer", "morvex-backup-.timer", "morvex-backup-a.service",
          "other-Fotos.timer", "morvex-backup-a\\x2.timer", "morvex-backup-a b.timer"})
        EXPECT_EQ(settings::jobOfTimerFile(other), std::nullopt) << other;
}

// The key of every directive line and every section header, in order: what systemd reads.
std::vector<std::string> directives(const std::string& unitText) {
    // Values are dropped on purpose: units for different names then compare equal, unless a name
    // has managed to add a directive or a section of its own.
    std::vector<std::string> keys;
    std::istringstream lines(unitText);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        // A header is kept whole, while "Nice=19" gives "Nice". A line without "=" is kept whole
        // too, since substr up to npos takes everything, so stray text shows up as an extra entry.
        keys.push_back(line[0] == '[' ? line : line.substr(0, line.find('=')));
    }
    return keys;
}

TEST(TimerUnits, ANameStaysOneQuotedArgument) {
    // In ExecStart systemd expands both "$" and "%", so both are doubled. Quotes and backslashes
    // get a backslash, and a line break becomes \x0a, which keeps the text after it inside the
    // argument instead of starting a new directive.
    const std::pair<std::string, std::string> cases[] = {
        {"Fotos", "\"Fotos\""},
        {"a b", "\"a b\""},
        {"$HOME", "\"$$HOME\""},
        {"%n", "\"%%n\""},
        {"\"; rm -rf ~ #", "\"\\\"; rm -rf ~ #\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"line\nExecStartPre=/bin/false", "\"line\\x0aExecStartPre=/bin/false\""},
        {"Bücher\xff", "\"B\\xc3\\xbccher\\xff\""},
    };
    // The yardstick for the directive lists below: nothing in this job needs escaping, so its
    // units hold just the lines the program itself writes.
    const cli::TimerJob plain{"x", "07:30", "/usr/bin/morvex-cli", "/c"};
    for (const auto& [name, word] : cases) {
        // The settings folder holds a space, "%" and "$" as well, so the Environment line is
        // tested for its own quoting rules along with each name.
        const cli::TimerJob job{name, "07:30", "/usr/bin/morvex-cli", "/home/a %b $c/d"};
        const std::string service = cli::serviceUnitText(job);
        // The line breaks at both ends of the searched text pin the complete line, so an extra
        // word before or after the quoted name would make the search fail.
        EXPECT_NE(service.find("\nExecStart=\"/usr/bin/morvex-cli\" backup --job " + word +
                               " --scheduled\n"),
                  std::string::npos)
            << service;
        // Environment= expands specifiers but no variables: "$" stays as it is.
        EXPECT_NE(service.find("\nEnvironment=\"MORVEX_CONFIG_DIR=/home/a %%b $c/d\"\n"),
                  std::string::npos);
        EXPECT_EQ(directives(service), directives(cli::serviceUnitText(plain))) << service;
        EXPECT_EQ(directives(cli::timerUnitText(job)), directives(cli::timerUnitText(plain)));
    }
}

TEST(TimerUnits, DescriptionsShowTheNameAsUtf8WithoutSpecifiers) {
    // The Latin-1 name is split into two literals because a hex escape in C++ takes all hex digits
    // that follow, and the "c" of "cher" is one. Valid UTF-8 is shown as it is, "%" is doubled,
    // and the bytes of an invalid sequence are each spelled out as \x and two digits.
    const std::pair<std::string, std::string> cases[] = {
        {"Bücher", "Bücher"},
        {"50%", "50%%"},
        {"tab\there\\", "tab\\there\\\\"},
        {"B\xfc"
         "cher",
         "B\\xfccher"},                            // Latin-1, not UTF-8
        {"\xc3", "\\xc3"},                         // a sequence cut short
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},       // a surrogate
        {"\xf0\x9f\x93\x81", "\xf0\x9f\x93\x81"},  // a folder emoji
    };
    for (const auto& [name, shown] : cases) {
        const cli::TimerJob job{name, "07:30", "/usr/bin/morvex-cli", "/c"};
        // The name is searched together with the words around it and the final line break, so a
        // name cut short or followed by leftovers does not match.
        EXPECT_NE(
            cli::serviceUnitText(job).find("\nDescription=morvex: Job " + shown + " sichern\n"),
            std::string::npos)
            << cli::serviceUnitText(job);
    }
}

// Runs morvex-cli with its own settings folder, its own XDG_CONFIG_HOME, and a runtime
// folder without a service manager, so nothing here reaches a real systemd.
class Schedule : public ::testing::Test {
protected:
    // Each run is a new process that gets the three folders through its environment. What one call
    // leaves for the next is what lies in these trees.
    test::CliRun cli(const std::vector<std::string>& args) {
        return test::runCli(args, {{"MORVEX_CONFIG_DIR", config.root()},
                                   {"XDG_CONFIG_HOME", xdg.root()},
                                   {"XDG_RUNTIME_DIR", runtime.root()}});
    }

    // Stores `names` in the job slots 1, 2, ...
    void storeJobs(const std::vector<std::string>& names) {
        // Slots count from 1 while the vector counts from 0: {"Fotos", "Texte"} becomes
        // name1=Fotos and name2=Texte. Names go in unescaped, so one with a line break would spill
        // into another entry.
        std::string ini = "[Eintrag]\r\n";
        for (std::size_t i = 0; i < names.size(); ++i)
            ini += "name" + std::to_string(i + 1) + "=" + names[i] + "\r\n";
        config.file("morvex.ini", ini);
    }

    // The path is relative to the root of xdg, and the suffix brings its own dot: "Fotos" with
    // ".timer" gives systemd/user/morvex-backup-Fotos.timer.
    std::string unitFile(const std::string& jobName, const char* suffix) const {
        return "systemd/user/" + settings::unitStem(jobName) + suffix;
    }

    // GoogleTest builds a new fixture object for each test, so units and settings of one test are
    // not seen by the next.
    TempTree config, xdg, runtime;
};

TEST_F(Schedule, WritesListsReplacesAndRemovesTheUnits) {
    storeJobs({"Fotos", "Texte"});
    // Kept for the comparison at the end: scheduling, listing and removing must leave the settings
    // file byte for byte as it was.
    const std::string ini = config.read("morvex.ini");
    auto run = cli({"schedule", "--job", "Fotos", "--daily", "07:30"});
    EXPECT_EQ(run.status, 0) << run.err;
    // With no service manager in the runtime folder the timer can't be switched on, so the command
    // to do it by hand is told on stderr.
    EXPECT_NE(run.err.find("systemctl --user enable --now 'morvex-backup-Fotos.timer'"),
              std::string::npos)
        << run.err;
    const std::string service = xdg.read(unitFile("Fotos", ".service"));
    // MORVEX_CLI is a string literal from the build, joined here with its neighbours. The unit has
    // to name the program by this path.
    EXPECT_NE(service.find("\nExecStart=\"" MORVEX_CLI "\" backup --job \"Fotos\" --scheduled\n"),
              std::string::npos)
        << service;
    EXPECT_NE(service.find("\nEnvironment=\"MORVEX_CONFIG_DIR=" + config.root() + "\"\n"),
              std::string::npos);
    EXPECT_NE(xdg.read(unitFile("Fotos", ".timer")).find("\nOnCalendar=*-*-* 07:30:00\n"),
              std::string::npos);

    EXPECT_EQ(cli({"schedule", "--job", "Texte", "--daily", "23:59"}).status, 0);
    // Scheduling the same job again replaces its time: the list then holds one line for Fotos,
    // with 00:05 and no trace of 07:30.
    EXPECT_EQ(cli({"schedule", "--job", "Fotos", "--daily", "00:05"}).status, 0);
    EXPECT_EQ(cli({"schedule", "--list"}).out,
              "Fotos\t00:05\tausgeschaltet\nTexte\t23:59\tausgeschaltet\n");

    // What `systemctl --user enable` leaves, with or without a running manager; removing the
    // schedule takes it away too.
    xdg.link("systemd/user/timers.target.wants/" + settings::unitStem("Fotos") + ".timer",
             xdg.path(unitFile("Fotos", ".timer")));
    // The link alone turns the state from ausgeschaltet to eingeschaltet; the unit files are the
    // same as for the list above.
    EXPECT_EQ(cli({"schedule", "--list"}).out,
              "Fotos\t00:05\teingeschaltet\nTexte\t23:59\tausgeschaltet\n");
    run = cli({"schedule", "--job", "Fotos", "--remove"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Both units of Fotos are gone and those of Texte untouched. The wants folder stays, as other
    // timers may have links in it.
    EXPECT_EQ(xdg.list("systemd/user"),
              (std::vector<std::string>{"morvex-backup-Texte.service", "morvex-backup-Texte.timer",
                                        "timers.target.wants/"}));
    EXPECT_EQ(cli({"schedule", "--list"}).out, "Texte\t23:59\tausgeschaltet\n");
    // Removing a schedule that isn't there is an error with a message, not a silent success.
    run = cli({"schedule", "--job", "Fotos", "--remove"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("kein Zeitplan"), std::string::npos) << run.err;
    EXPECT_EQ(config.read("morvex.ini"), ini);
    EXPECT_EQ(config.list(), (std::vector<std::string>{"morvex.ini"}));
}

TEST_F(Schedule, AnHourOfOneDigitIsWrittenWithTwo) {
    storeJobs({"Fotos"});
    // The hour may have one digit but the minute needs two: "3:30" is taken here, while "7:3" is
    // refused in the next test.
    const auto run = cli({"schedule", "--job", "Fotos", "--daily", "3:30"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(xdg.read(unitFile("Fotos", ".timer")).find("\nOnCalendar=*-*-* 03:30:00\n"),
              std::string::npos);
    EXPECT_EQ(cli({"schedule", "--list"}).out, "Fotos\t03:30\tausgeschaltet\n");
}

TEST_F(Schedule, RefusesWhatItCannotWriteSafely) {
    // Each "-" is written as \x2d in a unit name, so these 100 bytes grow to 400, more than the
    // 255 bytes that Linux file systems commonly allow for a file name.
    storeJobs({"Fotos", std::string(100, '-')});
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The times miss the form or the range by a little: 24:00 and 12:60 lie one past the last hour
    // and minute. "fotos" differs from the stored job in its first letter's case, so names have to
    // match exactly.
    const Case cases[] = {
        {{"schedule", "--job", "Fotos", "--daily", "7:3"}, "HH:MM"},
        {{"schedule", "--job", "Fotos", "--daily", "24:00"}, "HH:MM"},
        {{"schedule", "--job", "Fotos", "--daily", "12:60"}, "HH:MM"},
        {{"schedule", "--job", "Fotos", "--daily", "12:30:00"}, "HH:MM"},
        {{"schedule", "--job", "Fotos", "--daily", "1a:30"}, "HH:MM"},
        {{"schedule", "--job", "Fotos", "--daily", " 12:30"}, "HH:MM"},
        {{"schedule", "--job", "Fotos"}, "--daily, --remove oder --list"},
        {{"schedule", "--daily", "12:30"}, "--job NAME"},
        {{"schedule", "--job", "Fotos", "--list"}, "nimmt kein --job"},
        {{"schedule", "--job", "Fotos", "--daily", "12:30", "--remove"}, "schließen sich aus"},
        {{"schedule", "--job", "", "--daily", "12:30"}, "einen Namen"},
        {{"schedule", "--job", "fotos", "--daily", "12:30"}, "nicht gespeichert"},
        {{"schedule", "--job", std::string(100, '-'), "--daily", "12:30"}, "zu lang"},
    };
    for (const auto& c : cases) {
        const auto run = cli(c.args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Checked once after all cases: a refusal must come before the first folder is made, so not
    // even an empty systemd folder may be left.
    EXPECT_FALSE(xdg.exists("systemd"));
}

TEST_F(Schedule, EveryNameComesBackFromTheUnitFileNames) {
    storeJobs(hostileNames());
    for (const auto& name : hostileNames()) {
        const auto run = cli({"schedule", "--job", name, "--daily", "06:00"});
        EXPECT_EQ(run.status, 0) << name << run.err;
    }
    // With -z the fields end in zero bytes, which no name can hold. In the plain form the tab in
    // one of these names would look like the end of a field.
    const auto listed = cli({"schedule", "--list", "-z"}).out;
    auto sorted = hostileNames();
    // The list is ordered by the bytes of the names, not of the unit files. "-x/y" comes before
    // "Bücher" by name, but its escaped form starts with a backslash, which sorts after "B".
    std::sort(sorted.begin(), sorted.end());
    std::string fields;
    // The zero bytes are added as characters; a literal "\0" would count as an empty string and
    // add nothing.
    for (const auto& name : sorted) fields += name + '\0' + "06:00" + '\0' + "ausgeschaltet" + '\0';
    EXPECT_EQ(listed, fields);
}

struct CommandRun {
    // Stays -1 when the command could not be started, so a check for 0 fails then as well.
    int status = -1;
    std::string output;  // stdout and stderr
};

CommandRun runCommand(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {};
    CommandRun run;
    char buffer[4096];
    // Reads until the command closes its output. Calling pclose earlier could leave the command
    // cut off in the middle of writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    // This is a wait status, not the plain exit code: an exit with 1 arrives as 256. Comparing it
    // with 0 is fine, comparing it with another exit code is not.
    run.status = ::pclose(pipe);
    return run;
}

TEST_F(Schedule, SystemdAcceptsTheUnits) {
    if (std::system("command -v systemd-analyze > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "systemd-analyze is not installed: the units are not verified";
    storeJobs(hostileNames());
    std::string files;
    for (const auto& name : hostileNames()) {
        ASSERT_EQ(cli({"schedule", "--job", name, "--daily", "21:15"}).status, 0) << name;
        // The paths are put in single quotes because unit names hold backslashes, as in \x20,
        // which the shell would otherwise take away.
        for (const char* suffix : {".service", ".timer"})
            files += " '" + xdg.path(unitFile(name, suffix)) + "'";
    }
    // The manual page is checked with the package; here it need not be installed.
    const auto verify = runCommand("XDG_RUNTIME_DIR='" + runtime.root() +
                                   "' systemd-analyze verify --user --man=no" + files);
    EXPECT_EQ(verify.status, 0) << verify.output;
    // A warning need not change the exit status, so the output has to be empty too.
    EXPECT_EQ(verify.output, "");
}

// The user manager's own executable; `--test` loads the units and prints what it read.
std::string systemdProgram() {
    for (const char* path : {"/usr/lib/systemd/systemd", "/lib/systemd/systemd"}) {
        if (::access(path, X_OK) == 0) return path;
    }
    return "";
}

// The value of a unit's first `key` in what `systemd --test` printed.
std::string dumpedValue(const std::string& dump, const std::string& unit, const std::string& key) {
    // The header is searched with its colon and line break, so a unit whose name merely starts the
    // same is not taken for this one.
    const auto unitAt = dump.find("-> Unit " + unit + ":\n");
    // Problems come back as text in brackets, so the failed comparison in the test shows what was
    // missing.
    if (unitAt == std::string::npos) return "(" + unit + " not loaded)";
    const auto end = dump.find("-> Unit ", unitAt + 1);
    const auto at = dump.find("\t" + key + ": ", unitAt);
    // A key found past the next unit's header belongs to that other unit. For the last unit end is
    // npos, the largest value, so nothing found counts as past it.
    if (at == std::string::npos || at > end) return "(no " + key + ")";
    // The 3 stands for the tab, the colon and the space: in "\tNice: 19" the value starts 4 + 3 =
    // 7 characters after the tab's position.
    const auto valueAt = at + key.size() + 3;
    return dump.substr(valueAt, dump.find('\n', valueAt) - valueAt);
}

// systemd itself reads the written service: the settings folder it hands the backup is the
// real one, whatever specifier, variable or escape its path holds.
TEST_F(Schedule, SystemdHandsTheServiceTheSettingsFolderAsItIs) {
    const std::string systemd = systemdProgram();
    if (systemd.empty()) GTEST_SKIP() << "systemd is not installed";
    // systemd refuses --test as root: run it as nobody, who must then read and own the trees.
    const bool root = ::geteuid() == 0;
    if (root && std::system("command -v setpriv > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "setpriv is not installed: systemd can't be run as another user";
    // This variable hides the namespace of the same name, yet settings::unitStem below still
    // works, since a name before "::" is looked up among namespaces and types, not variables.
    TempTree settings, managerRuntime;
    // Each piece would change if it were read once too often: "$$b" would shrink to "$b", "%%c" to
    // "%c", and "\x41" would turn into "A".
    const std::string name = "a $HOME $$b %n %%c \\x41 \"q\" Bücher";
    const std::string folder = settings.folder(name);
    settings.file(name + "/morvex.ini", "[Eintrag]\r\nname1=Fotos\r\n");
    const auto scheduled = test::runCli({"schedule", "--job", "Fotos", "--daily", "07:30"},
                                        {{"MORVEX_CONFIG_DIR", folder},
                                         {"XDG_CONFIG_HOME", xdg.root()},
                                         {"XDG_RUNTIME_DIR", runtime.root()}});
    ASSERT_EQ(scheduled.status, 0) << scheduled.err;
    if (root) {
        for (const TempTree* tree : {&xdg, &managerRuntime}) {
            // The iterator does not return the root itself, which therefore gets its own chown
            // below. lchown changes a link and not what it points to.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(tree->root()))
                ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(tree->root().c_str(), 65534, 65534), 0);
        }
    }
    const std::string unit = settings::unitStem("Fotos") + ".service";
    const auto dump =
        runCommand(std::string(root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") +
                   "env -i PATH=/usr/bin:/bin HOME='" + xdg.root() + "' XDG_CONFIG_HOME='" +
                   xdg.root() + "' XDG_RUNTIME_DIR='" + managerRuntime.root() + "' " + systemd +
                   " --user --test --no-pager --unit=" + unit);
    ASSERT_EQ(dump.status, 0) << dump.output;
    // systemd prints the value after removing quotes and expanding specifiers, so it is compared
    // with the plain path, without any escaping.
    EXPECT_EQ(dumpedValue(dump.output, unit, "Environment"), "MORVEX_CONFIG_DIR=" + folder);
    // A scheduled backup gives way to the person's own work.
    EXPECT_EQ(dumpedValue(dump.output, unit, "Nice"), "19");
    EXPECT_EQ(dumpedValue(dump.output, unit, "IOSchedulingClass"), "idle");
}

// Where the user's service manager runs, schedule switches the timer on and off through
// systemctl; here a stand-in systemctl records its calls and fails when told to.
TEST_F(Schedule, SwitchesTheTimerThroughSystemctlWhereTheManagerRuns) {
    storeJobs({"Fotos"});
    runtime.folder("systemd");
    const std::string socketPath = runtime.path("systemd/private");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zeroed and the copy leaves out the last byte, so the path stays terminated.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding creates the socket file in the runtime folder. No listen follows, so nobody answers
    // there.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    TempTree tools;
    // The script adds its arguments as one line to systemctl.calls beside itself. Its exit status
    // is that of the last test: 0 until a file systemctl.fails exists there, 1 afterwards.
    tools.file("systemctl", "#!/bin/sh\necho \"$*\" >> \"$0.calls\"\n[ ! -e \"$0.fails\" ]\n");
    tools.setMode("systemctl", 0755);
    // The tools folder comes first in PATH so that this systemctl is found before a real one; the
    // system folders after it supply the rest.
    const auto run = [&](std::vector<std::string> args) {
        return test::runCli(args, {{"MORVEX_CONFIG_DIR", config.root()},
                                   {"XDG_CONFIG_HOME", xdg.root()},
                                   {"XDG_RUNTIME_DIR", runtime.root()},
                                   {"PATH", tools.root() + ":/usr/bin:/bin"}});
    };

    auto result = run({"schedule", "--job", "Fotos", "--daily", "07:30"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("einschalten mit"), std::string::npos) << result.err;
    result = run({"schedule", "--job", "Fotos", "--remove"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The order matters: the manager has to reread its units before it can enable a new one, and
    // the timer is disabled before the last reload lets the manager forget it.
    EXPECT_EQ(tools.read("systemctl.calls"),
              "--user daemon-reload\n--user enable --now morvex-backup-Fotos.timer\n"
              "--user disable --now morvex-backup-Fotos.timer\n--user daemon-reload\n");

    tools.file("systemctl.fails");
    result = run({"schedule", "--job", "Fotos", "--daily", "07:30"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("systemctl --user daemon-reload ist fehlgeschlagen"),
              std::string::npos)
        << result.err;
    // A failed systemctl does not undo the written units, and below it does not keep them from
    // being removed; in both cases the exit status 1 tells of it.
    EXPECT_TRUE(xdg.exists(unitFile("Fotos", ".timer")));
    result = run({"schedule", "--job", "Fotos", "--remove"});
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(xdg.exists(unitFile("Fotos", ".timer")));
    ::close(listener);
}

// A job on a daily timer whose last backup that got through is more than two days old is
// overdue; a timer switched off is not.
TEST_F(Schedule, JobsLongNamesTheJobsWhoseTimedBackupsAreOverdue) {
    // Fotos has an old backup, Neu has none at all, and Aus has the same record as Fotos but a
    // timer that is not switched on.
    storeJobs({"Fotos", "Neu", "Aus"});
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string threeDaysAgo = std::to_string(now - 3 * 24 * 3600);
    // Starts with a tab because the job's name is put in front of it. Three days are 259200
    // seconds, well past the limit of two days, 172800.
    const std::string record = "\tuuid:A\t/media/A\t" + threeDaysAgo + "\tfertig\t1\t0\t0\t0\t9\n";
    config.file("morvexstand.txt", "Fotos" + record + "Aus" + record);
    // Written while no service manager ran: switched on by hand, as systemctl would.
    for (const std::string job : {"Fotos", "Neu", "Aus"}) {
        ASSERT_EQ(cli({"schedule", "--job", job, "--daily", "03:30"}).status, 0);
        // Neu has no backup on record, so the age of its timer file is the one old date it has.
        xdg.setTime(unitFile(job, ".timer"), now - 3 * 24 * 3600);
        if (job == "Aus") continue;
        xdg.link("systemd/user/timers.target.wants/" + settings::unitStem(job) + ".timer",
                 xdg.path(unitFile(job, ".timer")));
    }
    const auto run = cli({"jobs", "--long"});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto overdue = [&](const std::string& job) {
        // The search starts at the tab before the name and the cut ends at the line break, so the
        // last column is what ends_with sees. A job missing from the output makes substr throw,
        // which fails the test.
        const auto line = run.out.find("\t" + job + "\t");
        return run.out.substr(line, run.out.find('\n', line) - line).ends_with("\tüberfällig");
    };
    EXPECT_TRUE(overdue("Fotos")) << run.out;
    EXPECT_TRUE(overdue("Neu")) << run.out;
    EXPECT_FALSE(overdue("Aus")) << run.out;
}

}  // namespace
}  // namespace morvex
