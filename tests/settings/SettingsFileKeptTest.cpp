// Saving settings keeps what the user set up around morvex.ini: a file kept elsewhere
// behind a symbolic link, its permission bits, and contents that could not be read.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/MorvexError.h"
#include "settings/ProfileFile.h"
#include "support/ErrorMessage.h"
#include "support/TempTree.h"

namespace morvex::settings {
namespace {

namespace fs = std::filesystem;
using test::TempTree;
using Strings = std::vector<std::string>;

constexpr const char* kStored = "[Eintrag]\r\nname1=Fotos\r\n";
constexpr const char* kStoredAndSaved = "[Eintrag]\r\nname1=Fotos\r\n[Akt]\r\nname=Fotos\r\n";

std::string refusal(const std::string& path) {
    return "In " + path + " kann nicht geschrieben werden";
}

// Sets the process's file mode mask for one test, so that the bits a write leaves do not
// depend on the mask of whoever runs the tests.
class FileModeMask {
public:
    explicit FileModeMask(mode_t mask) : saved_(::umask(mask)) {}
    ~FileModeMask() { ::umask(saved_); }

private:
    mode_t saved_;
};

TEST(SavingSettings, AMorvexIniThatIsALinkStaysALinkAndItsTargetIsWritten) {
    struct Case {
        const char* name;
        const char* linkText;
        const char* secondLink;  // a link in between, when not empty
    };
    const Case cases[] = {
        {"relative link", "../dotfiles/morvex.ini", ""},
        {"absolute link", "", ""},
        {"link to a link", "../dotfiles/current.ini", "morvex.ini"},
    };
    const FileModeMask mask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree t;
        t.file("dotfiles/morvex.ini", kStored);
        t.setMode("dotfiles/morvex.ini", 0600);
        if (*c.secondLink) t.link("dotfiles/current.ini", c.secondLink);
        const std::string linkText = *c.linkText ? c.linkText : t.path("dotfiles/morvex.ini");
        t.link("cfg/morvex.ini", linkText);

        ProfileFile(t.path("cfg/morvex.ini")).writeText("Akt", "name", "Fotos");

        ASSERT_TRUE(fs::is_symlink(t.path("cfg/morvex.ini")));
        EXPECT_EQ(fs::read_symlink(t.path("cfg/morvex.ini")).string(), linkText);
        EXPECT_EQ(fs::is_symlink(t.path("dotfiles/current.ini")), *c.secondLink != '\0');
        EXPECT_EQ(t.read("dotfiles/morvex.ini"), kStoredAndSaved);
        EXPECT_EQ(t.mode("dotfiles/morvex.ini"), 0600u);
        EXPECT_EQ(t.list("cfg"), Strings{"morvex.ini"});
        EXPECT_EQ(t.list("dotfiles").size(), *c.secondLink ? 2u : 1u);
    }
}

TEST(SavingSettings, KeepsThePermissionBitsTheUserGaveTheFile) {
    // A strict mask of the user's own must not narrow what a saved file had.
    for (const mode_t processMask : {022u, 077u})
        for (const unsigned mode : {0600u, 0640u, 0604u, 0644u}) {
            SCOPED_TRACE(testing::Message() << "mask " << processMask << ", mode " << mode);
            const FileModeMask mask(processMask);
            TempTree t;
            t.file("morvex.ini", kStored);
            t.setMode("morvex.ini", mode);
            ProfileFile file(t.path("morvex.ini"));
            file.writeText("Akt", "name", "Fotos");
            file.writeNumber("Pos", "Top", 3);
            EXPECT_EQ(t.mode("morvex.ini"), mode);
            EXPECT_EQ(t.read("morvex.ini"), std::string(kStoredAndSaved) + "[Pos]\r\nTop=3\r\n");
        }
}

// Puts a socket at `path`: an entry that no process, root included, can open for reading.
void makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
    ASSERT_EQ(bound, 0) << path;
}

TEST(ProfileFile, AnEntryNobodyCanReadIsNeitherWrittenNorReplaced) {
    TempTree t;
    makeSocket(t.path("morvex.ini"));
    ProfileFile file(t.path("morvex.ini"));
    EXPECT_EQ(file.readText("Akt", "name", "none"), "none");
    EXPECT_EQ(test::errorMessageOf([&] { file.writeText("Akt", "name", "Fotos"); }),
              refusal(t.path("morvex.ini")));
    EXPECT_TRUE(fs::is_socket(t.path("morvex.ini")));
    EXPECT_EQ(t.list(), Strings{"morvex.ini"});
}

// The uid and gid of the unprivileged user the child becomes when the tests run as root;
// a number needs no entry in /etc/passwd.
constexpr uid_t kUnprivileged = 65534;

// What a child process wrote and how it ended; status 77 when it could not give up root.
struct ChildRun {
    int status = -1;
    std::string said;
};

// Runs `action` in a child process without root's rights, since root reads files whatever
// their bits: as root the child first becomes kUnprivileged.
ChildRun withoutRoot(const std::function<std::string()>& action) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 ||
                                 ::setresgid(kUnprivileged, kUnprivileged, kUnprivileged) != 0 ||
                                 ::setresuid(kUnprivileged, kUnprivileged, kUnprivileged) != 0)) {
            ::_exit(77);
        }
        const std::string said = action();
        const auto written = ::write(pipeEnds[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    ChildRun run;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        run.said.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ProfileFile, AFileThatCantBeReadKeepsItsContentsWhoeverRunsTheTests) {
    // The write runs as a user who owns the file and its folder but may only write the file,
    // so that nothing but the failed read can stop the write.
    TempTree t;
    t.file("cfg/morvex.ini", kStored);
    const std::string folder = t.path("cfg");
    const std::string path = t.path("cfg/morvex.ini");
    if (::geteuid() == 0) {
        t.setMode("", 0755);
        ASSERT_EQ(::chown(folder.c_str(), kUnprivileged, kUnprivileged), 0);
        ASSERT_EQ(::chown(path.c_str(), kUnprivileged, kUnprivileged), 0);
    }
    t.setMode("cfg/morvex.ini", 0200);
    const auto child = withoutRoot([&] {
        // A temporary folder below one closed to that user can't show the fault.
        if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::string("out of reach");
        ProfileFile file(path);
        return file.readText("Eintrag", "name1", "none") + "|" +
               test::errorMessageOf([&] { file.writeText("Akt", "name", "Fotos"); });
    });
    if (child.status == 77) GTEST_SKIP() << "root may not change its user here";
    ASSERT_EQ(child.status, 0);
    if (child.said == "out of reach") GTEST_SKIP() << folder << " is closed to uid 65534";
    EXPECT_EQ(child.said, "none|" + refusal(path));
    t.setMode("cfg/morvex.ini", 0600);
    EXPECT_EQ(t.read("cfg/morvex.ini"), kStored);
    EXPECT_EQ(t.list("cfg"), Strings{"morvex.ini"});
}

}  // namespace
}  // namespace morvex::settings
