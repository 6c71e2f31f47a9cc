// morvex-cli stopped by a signal in the middle of a copy, and its flush at the end, seen
// from outside as a user or a scheduler sees them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempTree.h"

namespace morvex {
namespace {

namespace fs = std::filesystem;
using test::TempTree;
using Strings = std::vector<std::string>;

constexpr std::int64_t kTime = 1'700'000'000;

constexpr std::string_view kVersions = ".morvex-versionen/";

// The entries of a target listing that copy the source: the versions folder left out.
std::vector<std::string> copiedEntries(std::vector<std::string> entries) {
    std::erase_if(entries, [](const std::string& entry) { return entry.starts_with(kVersions); });
    return entries;
}

// What the backups replaced is kept whole: every file of the versions folder is one of the
// older copies, and stands in its run folder at its own place.
void expectOnlyOlderKept(const test::TempTree& t) {
    for (const auto& entry : t.list("dst")) {
        if (!entry.starts_with(kVersions) || entry.ends_with("/")) continue;
        const auto inRun = entry.find('/', kVersions.size());
        ASSERT_NE(inRun, std::string::npos) << entry;
        EXPECT_TRUE(t.exists("src/" + entry.substr(inRun + 1))) << entry;
        EXPECT_EQ(t.read("dst/" + entry), "older") << entry;
    }
}

// Starts morvex-cli with `args`, output into files of `capture`. With a `fileSizeLimit`, the
// system kills it (SIGXFSZ) as it writes the first byte of a file past that size.
pid_t startCli(const Strings& args, const TempTree& capture, const std::string& configDir,
               rlim_t fileSizeLimit = RLIM_INFINITY) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit fileSize{fileSizeLimit, fileSizeLimit}, noCore{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::dup2(::open(capture.path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::dup2(::open(capture.path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        ::setenv("MORVEX_CONFIG_DIR", configDir.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(MORVEX_CLI)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(MORVEX_CLI, argv.data());
        ::_exit(127);
    }
    return pid;
}

int exitStatus(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True once process `pid` holds `file` open; false when it ended first.
bool waitUntilOpen(pid_t pid, const std::string& file) {
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        std::error_code ec;
        for (const auto& fd : fs::directory_iterator(fds, ec)) {
            if (fs::read_symlink(fd.path(), ec) == file) return true;
        }
        ::usleep(200);
    }
}

class CliStop : public ::testing::Test {
protected:
    TempTree config;
    TempTree t;
    TempTree capture;
};

TEST_F(CliStop, ASignalMidCopyStopsCleanlyAndTheNextBackupFinishes) {
    const std::string big(64 << 20, 'x');
    t.file("src/big.bin", big, kTime);
    for (int i = 0; i < 300; ++i) t.file("src/later/" + std::to_string(i) + ".txt", "l", kTime);
    t.folder("dst");
    struct Case {
        int signal;
        int status;
    };
    for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
        SCOPED_TRACE(c.status);
        fs::remove_all(t.path("dst"));
        t.folder("dst");
        const pid_t pid =
            startCli({"backup", t.path("src"), t.path("dst")}, capture, config.root());
        ASSERT_TRUE(waitUntilOpen(pid, t.path("src/big.bin"))) << "the copy ended unseen";
        ::kill(pid, c.signal);
        EXPECT_EQ(exitStatus(pid), c.status);
        EXPECT_NE(capture.read("err").find("sichern abgebrochen: "), std::string::npos)
            << capture.read("err");
        // Nothing half done: whatever stands under a name is its source's whole copy, and no
        // other name is left behind.
        for (const auto& entry : t.list("dst")) {
            ASSERT_TRUE(t.exists("src/" + entry)) << entry;
            if (!entry.ends_with("/")) {
                EXPECT_EQ(t.read("dst/" + entry), t.read("src/" + entry));
            }
        }
        EXPECT_LT(t.list("dst").size(), t.list("src").size());

        const pid_t next =
            startCli({"backup", t.path("src"), t.path("dst")}, capture, config.root());
        EXPECT_EQ(exitStatus(next), 0) << capture.read("err");
        EXPECT_EQ(t.list("dst"), t.list("src"));
        EXPECT_EQ(t.read("dst/big.bin"), big);
    }
}

// Killed outright while threads look ahead of its walk and a large copy is half written:
// no name in the target stands for anything but a whole copy (or the file that was there),
// and the next backup completes the work.
TEST_F(CliStop, ABackupKilledMidRunLeavesNothingHalfDoneAndTheNextFinishes) {
    const std::string big(4 << 20, 'k');
    for (int i = 0; i < 300; ++i) {
        const std::string name = std::to_string(i) + ".txt";
        t.file("src/a/" + name, name, kTime);
        if (i % 2 == 0) t.file("dst/a/" + name, "older", kTime - 60);
        t.file("src/c/" + name, name, kTime);
    }
    t.file("src/b/big.bin", big, kTime);
    // Killed by the system in the middle of the large copy, however busy the machine is.
    const pid_t pid =
        startCli({"backup", t.path("src"), t.path("dst")}, capture, config.root(), 1 << 20);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << capture.read("err");
    for (const auto& entry : copiedEntries(t.list("dst"))) {
        ASSERT_TRUE(t.exists("src/" + entry)) << entry;
        if (entry.ends_with("/")) continue;
        const auto copy = t.read("dst/" + entry);
        if (copy != "older") {
            EXPECT_EQ(copy, t.read("src/" + entry)) << entry;
        }
    }
    expectOnlyOlderKept(t);
    EXPECT_FALSE(t.exists("dst/b/big.bin"));

    const pid_t next = startCli({"backup", t.path("src"), t.path("dst")}, capture, config.root());
    EXPECT_EQ(exitStatus(next), 0) << capture.read("err");
    EXPECT_EQ(copiedEntries(t.list("dst")), t.list("src"));
    expectOnlyOlderKept(t);
    for (const auto& entry : t.list("src")) {
        if (!entry.ends_with("/")) {
            EXPECT_EQ(t.read("dst/" + entry), t.read("src/" + entry)) << entry;
        }
    }
}

TEST_F(CliStop, ABackupFlushesWhatItWroteBeforeItEnds) {
    if (std::system("command -v strace > /dev/null") != 0) GTEST_SKIP() << "strace is missing";
    t.file("src/a.txt", "a", kTime);
    t.folder("dst");
    const std::string trace = capture.path("trace");
    // LeakSanitizer refuses to run under ptrace; a sanitized build is traced without it.
    const std::string command = "MORVEX_CONFIG_DIR=" + config.root() +
                                " ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o " + trace +
                                " -e trace=syncfs,fsync,fdatasync,sync " MORVEX_CLI " backup " +
                                t.path("src") + " " + t.path("dst") + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(capture.read("trace").find("syncfs("), std::string::npos) << capture.read("trace");
    EXPECT_EQ(t.read("dst/a.txt"), "a");
}

}  // namespace
}  // namespace morvex
