// The passes where something goes wrong: copies that fail, folders that can't be entered
// or created, interrupted copies, links and nesting. No data may be lost or corrupted.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "PassFixture.h"
#include "engine/platform/FileSystem.h"
#include "support/FileLimit.h"
#include "words/PassWords.h"

namespace morvex::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kTen = 1'700'000'000;

TEST_F(PassTest, AnUnreadableSourceFileIsListedAndItsRowStays) {
    if (runningAsRoot()) GTEST_SKIP() << "root reads every file";
    tree.file("src/a.txt", "a");
    tree.file("src/b.txt", "b");
    tree.setMode("src/a.txt", 0);
    const auto summary = run(PassKind::Backup);
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "a.txt"}, {"neu", "src", "b.txt"}}));
    EXPECT_EQ(failedPaths(summary), (Strings{"src/a.txt"}));
    EXPECT_EQ(tree.list("dst"), (Strings{"b.txt"}));
    EXPECT_EQ(recorder.status, PassStatus::Done);
}

TEST_F(PassTest, AReadOnlyTargetFolderIsListedAndItsRowStays) {
    if (runningAsRoot()) GTEST_SKIP() << "root writes into every folder";
    tree.file("src/a.txt", "a");
    tree.setMode("dst", 0555);
    const auto summary = run(PassKind::Backup);
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "a.txt"}}));
    EXPECT_EQ(failedPaths(summary), (Strings{"dst/a.txt"}));
    EXPECT_TRUE(tree.list("dst").empty());
}

// A created folder is made read-only only once the copies into it are made, also when threads
// still copy into it after the walk has left it. As root, whom read-only folders don't stop,
// only the outcome is checked.
TEST_F(PassTest, AReadOnlySourceFolderIsFilledBeforeItsCopyIsMadeReadOnly) {
    for (int i = 0; i < 200; ++i) {
        tree.file("src/ro/" + std::to_string(i) + ".txt", "r");
        tree.file("src/ro/inner/" + std::to_string(i) + ".txt", "i");
        tree.file("src/z/" + std::to_string(i) + ".txt", "z");
    }
    tree.setMode("src/ro/inner", 0555);
    tree.setMode("src/ro", 0555);
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        const std::string target = "dst" + std::to_string(threads);
        tree.folder(target);
        options.threads = threads;
        const auto summary = run(PassKind::Backup, "src", target);
        EXPECT_TRUE(summary.failures.empty()) << summary.failures.front().path;
        EXPECT_EQ(summary.filesCopied, 600u);
        EXPECT_EQ(tree.mode(target + "/ro"), 0555u);
        EXPECT_EQ(tree.mode(target + "/ro/inner"), 0555u);
        EXPECT_EQ(tree.list(target + "/ro/inner").size(), 200u);
    }
}

// The same failures as a root-proof table: the trees change after the walk has listed
// them, just before the copy.
TEST_F(PassTest, ASourceThatChangesBeforeItsCopyIsListedAndNothingHangs) {
    tree.file("src/fifo", "will be a FIFO");
    tree.file("src/gone", "will be removed");
    tree.file("src/taken", "mine");
    tree.file("src/z.txt", "z");
    recorder.onResult = [this](const ResultRow& row) {
        if (row.name == "fifo") {
            fs::remove(tree.path("src/fifo"));
            tree.fifo("src/fifo");
        } else if (row.name == "gone") {
            fs::remove(tree.path("src/gone"));
        } else if (row.name == "taken") {
            tree.file("dst/taken", "appeared meanwhile");  // never replaced by a "neu" copy
        }
    };
    const auto summary = run(PassKind::Backup);
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "fifo"},
                            {"neu", "src", "gone"},
                            {"neu", "src", "taken"},
                            {"neu", "src", "z.txt"}}));
    EXPECT_EQ(failedPaths(summary), (Strings{"src/fifo", "src/gone", "dst/taken"}));
    EXPECT_EQ(tree.read("dst/taken"), "appeared meanwhile");
    EXPECT_EQ(tree.list("dst"), (Strings{"taken", "z.txt"}));
}

TEST_F(PassTest, AFolderThatCantBeCreatedIsListedAndItsFilesGoNowhereElse) {
    tree.file("src/a/in-a.txt");
    tree.file("src/b/in-b.txt");
    tree.file("src/c/in-c.txt");
    tree.file("dst/b", "a file where the folder b must go");
    tree.folder("outside");
    tree.link("dst/c", "../outside");  // a link is no target folder: never followed
    const auto summary = run(PassKind::Backup);
    EXPECT_EQ(rows(), (Rows{{"neu", "src/a", "in-a.txt"}}));
    EXPECT_EQ(failedPaths(summary), (Strings{"dst/b", "dst/c"}));
    EXPECT_EQ(tree.list("dst"), (Strings{"a/", "a/in-a.txt", "b", "c"}));
    EXPECT_TRUE(tree.list("outside").empty());
    EXPECT_EQ(workspace.sourceView().directory(), tree.path("src"));
    EXPECT_EQ(workspace.targetView().directory(), tree.path("dst"));
}

TEST_F(PassTest, AFolderThatCantBeEnteredIsListedAndNotWalkedAgain) {
    if (runningAsRoot()) GTEST_SKIP() << "root enters every folder";
    tree.file("src/closed/in.txt");
    tree.file("src/open/in.txt");
    tree.setMode("src/closed", 0);
    const auto summary = run(PassKind::Check);
    EXPECT_EQ(rows(), (Rows{{"neu", "src/open", "in.txt"}}));
    EXPECT_EQ(failedPaths(summary), (Strings{"src/closed"}));
}

TEST_F(PassTest, AFolderRemovedBehindTheWalksBackIsListed) {
    tree.file("src/a.txt");
    tree.file("src/later/in.txt");
    tree.file("dst/a.txt", "", 0);
    recorder.onResult = [this](const ResultRow&) { fs::remove_all(tree.path("src/later")); };
    const auto summary = run(PassKind::Check);
    // "[later]" sorts before "a.txt": the folder is walked before it goes.
    EXPECT_EQ(rows(), (Rows{{"neu", "src/later", "in.txt"}, {"neuer", "src", "a.txt"}}));
    EXPECT_TRUE(summary.failures.empty());

    tree.file("src/later/in.txt");
    recorder.onResult = [this](const ResultRow& row) {
        if (row.name == "0.txt") fs::remove_all(tree.path("src/later"));
    };
    tree.file("src/0.txt");
    const auto second = run(PassKind::Check);
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "0.txt"}, {"neuer", "src", "a.txt"}}));
    EXPECT_EQ(failedPaths(second), (Strings{"src/later"}));
}

// While the walk is in "a", another program moves folders about. Near the top the walk
// holds the folders above it open and goes on in them wherever they were moved; where few
// files may be open it opens them again climbing back, and must find the very folders it
// left, wherever ".." now leads, or else stop there. Either way the rest of "src" is never
// taken from, nor copied into, any other folder.
TEST_F(PassTest, AWalkClimbsBackOnlyIntoTheFoldersItLeft) {
    struct Case {
        const char* name;
        std::function<void(TempTree&)> move;
        Strings failuresOpenedAgain;  // none where the folders are held
        // Where z.txt, met after the climb, lands; nullptr: nowhere.
        const char* zHeld;
        const char* zOpenedAgain;
    };
    const Case cases[] = {
        {"the source folder moved out",
         [](TempTree& t) { fs::rename(t.path("src/a"), t.path("elsewhere/a")); },
         {},
         "dst",
         "dst"},
        {"the target folder moved out",
         [](TempTree& t) { fs::rename(t.path("dst/a"), t.path("elsewhere/a")); },
         {},
         "dst",
         "dst"},
        {"the source's parent replaced too",
         [](TempTree& t) {
             fs::rename(t.path("src/a"), t.path("elsewhere/a"));
             fs::rename(t.path("src"), t.path("src-old"));
             t.file("src/z.txt", "wrong", kTen);
         },
         {"src"},
         "dst",
         nullptr},
        {"the target's parent replaced too",
         [](TempTree& t) {
             fs::rename(t.path("dst/a"), t.path("elsewhere/a"));
             fs::rename(t.path("dst"), t.path("dst-old"));
             t.folder("dst");
         },
         {"dst"},
         "dst-old",
         nullptr},
    };
    for (const bool held : {true, false}) {
        // Too few open files to hold any level above the walk.
        std::optional<FileLimit> fewFiles;
        if (!held) fewFiles.emplace(200);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (held ? ", held" : ", opened again"));
            for (const char* folder : {"src", "src-old", "dst", "dst-old", "elsewhere"}) {
                fs::remove_all(tree.path(folder));
            }
            tree.file("src/a/f.txt", "f", kTen);
            tree.file("src/z.txt", "right", kTen);
            tree.file("elsewhere/z.txt", "wrong", kTen);
            tree.folder("dst");
            recorder.onResult = [&](const ResultRow& row) {
                if (row.name == "f.txt") c.move(tree);
            };
            const auto summary = run(PassKind::Backup);
            EXPECT_EQ(failedPaths(summary), held ? Strings{} : c.failuresOpenedAgain);
            EXPECT_EQ(tree.read("elsewhere/z.txt"), "wrong");
            EXPECT_EQ(tree.list("elsewhere"), (Strings{"a/", "a/f.txt", "z.txt"}));
            const char* zAt = held ? c.zHeld : c.zOpenedAgain;
            for (const char* target : {"dst", "dst-old"}) {
                if (zAt && std::string(zAt) == target) {
                    EXPECT_EQ(tree.read(std::string(target) + "/z.txt"), "right");
                } else {
                    EXPECT_FALSE(tree.exists(std::string(target) + "/z.txt")) << target;
                }
            }
        }
    }
}

TEST_F(PassTest, AWalkKeepsTheEntriesItsFolderHeldWhenItEnteredIt) {
    tree.file("src/a.txt");
    tree.file("src/b.txt");
    tree.file("src/sub/c.txt");
    recorder.onResult = [this](const ResultRow& row) {
        if (row.name == "c.txt") {
            tree.file("src/0-added.txt");
            tree.file("src/aa-added.txt");
        }
    };
    run(PassKind::Check);
    EXPECT_EQ(
        rows(),
        (Rows{{"neu", "src/sub", "c.txt"}, {"neu", "src", "a.txt"}, {"neu", "src", "b.txt"}}));
}

TEST_F(PassTest, AFileNamedLikeAFolderEntryIsAFile) {
    tree.file("src/x/in.txt", "in");
    tree.file("src/[x]", "a file beside the folder x");
    tree.file("src/[y]", "a file without a folder y");
    tree.file("src/sub/[.]", "a file named like the folder itself");
    tree.file("src/sub/[..]", "and like its parent");
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(rows(), (Rows{{"neu", "src/sub", "[.]"},
                            {"neu", "src/sub", "[..]"},
                            {"neu", "src/x", "in.txt"},
                            {"neu", "src", "[x]"},
                            {"neu", "src", "[y]"}}));
    expectSameTree("src", "dst");
    run(PassKind::Backup);
    EXPECT_TRUE(rows().empty());
}

TEST_F(PassTest, LinksAreBackedUpAsLinksAndNeverFollowed) {
    tree.file("src/sub/a.txt", "a");
    tree.link("src/sub/up", "..");
    tree.link("src/self", ".");
    tree.link("src/dangling", "nowhere");
    for (const auto* link : {"src/sub/up", "src/self", "src/dangling"}) tree.setTime(link, kTen);
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(rows(), (Rows{{"neu", "src/sub", "a.txt"},
                            {"neu", "src/sub", "up"},
                            {"neu", "src", "dangling"},
                            {"neu", "src", "self"}}));
    expectSameTree("src", "dst");
    run(PassKind::Check);
    EXPECT_TRUE(rows().empty());
}

TEST_F(PassTest, ATargetInsideTheSourceIsSkippedSoCopiesNeverNest) {
    tree.file("src/a.txt");
    tree.file("src/sub/b.txt");
    tree.folder("src/sub/backup");
    run(PassKind::Backup, "src", "src/sub/backup");
    EXPECT_EQ(rows(), (Rows{{"neu", "src/sub", "b.txt"}, {"neu", "src", "a.txt"}}));
    EXPECT_EQ(tree.list("src/sub/backup"), (Strings{"a.txt", "sub/", "sub/b.txt"}));
    run(PassKind::Backup, "src", "src/sub/backup");
    EXPECT_TRUE(rows().empty());
}

TEST_F(PassTest, OnlyALeftoverOfAnEndedMorvexIsRemoved) {
    // A leftover name of this very process stands for a copy still being written, such as
    // that of a second pass into the same target.
    const std::string running = platform::temporaryName();
    const pid_t ended = ::fork();
    if (ended == 0) {
        tree.file("dst/" + platform::temporaryName(), "half a copy");
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    const auto left = tree.list("dst");
    ASSERT_EQ(left.size(), 1u);
    tree.file("src/a.txt", "a");
    tree.file("dst/" + running, "being written");
    run(PassKind::Backup);
    EXPECT_FALSE(tree.exists("dst/" + left[0]));
    EXPECT_EQ(tree.read("dst/" + running), "being written");
    EXPECT_EQ(tree.read("dst/a.txt"), "a");
}

// A file of the user's whose name has the form of a leftover of an ended morvex, backed up
// with the rest: its copy in the target is compared, never removed as a leftover and made
// again.
TEST_F(PassTest, ASourceFileNamedLikeALeftoverIsBackedUpNotRemoved) {
    const pid_t ended = ::fork();
    if (ended == 0) {
        tree.file("src/" + platform::temporaryName(), "the user's", kTen);
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    const auto names = tree.list("src");
    ASSERT_EQ(names.size(), 1u);
    const std::string name = names[0];
    ASSERT_TRUE(platform::isLeftoverName(name)) << name;
    tree.file("dst/" + name, "its newer copy", kTen + 60);

    run(PassKind::Check);
    EXPECT_EQ(rows(), (Rows{{"anders", "src", name}}));
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(tree.read("dst/" + name), "its newer copy");
    EXPECT_EQ(tree.time("dst/" + name), kTen + 60);
}

// A child process backs up a large file and is killed while the copy is half written: the
// file-size limit raises SIGXFSZ at the first byte past 1 MiB, and its handler sends the
// child SIGKILL, so the kill always lands mid-copy.
void backUpAndDieMidCopy(const std::string& source, const std::string& target) {
    const rlimit limit{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
    PassListener quiet;
    Passes::run({source, target, {}, {.kind = PassKind::Backup}}, quiet);
    ::_exit(0);
}

TEST_F(PassTest, AnInterruptedCopyLeavesNoPartialFileAndTheNextBackupRepairs) {
    const std::string big(8 << 20, 'x');
    struct Case {
        const char* name;
        bool targetHasOlderCopy;
    };
    for (const Case c : {Case{"neu", false}, Case{"neuer", true}}) {
        SCOPED_TRACE(c.name);
        const std::string dst = std::string("dst-") + c.name;
        tree.file("src/a.txt", "a", kTen);
        tree.file("src/big.bin", big, kTen);
        tree.file("src/z.txt", "z", kTen);
        if (c.targetHasOlderCopy) tree.file(dst + "/big.bin", "the older copy", kTen - 60);
        tree.folder(dst);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) backUpAndDieMidCopy(tree.path("src"), tree.path(dst));
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Written unnamed, a copy cut short leaves nothing behind, and the older copy stays
        // whole under the real name.
        if (c.targetHasOlderCopy) {
            EXPECT_EQ(tree.list(dst), (Strings{"a.txt", "big.bin"}));
            EXPECT_EQ(tree.read(dst + "/big.bin"), "the older copy");
        } else {
            EXPECT_EQ(tree.list(dst), (Strings{"a.txt"}));
        }

        const auto summary = run(PassKind::Backup, "src", dst);
        EXPECT_TRUE(summary.failures.empty());
        EXPECT_EQ(rows(), (Rows{{c.name, "src", "big.bin"}, {"neu", "src", "z.txt"}}));
        expectSameTree("src", dst);
    }
}

// Killed while it fills the folders it made, a backup leaves them with their owner's rights
// and no one else's beyond the source's; the next backup gives each its source's bits.
TEST_F(PassTest, FoldersOfAKilledBackupGetTheirSourcesBitsAtTheNext) {
    struct Folder {
        const char* path;
        unsigned mode;
    };
    const Folder folders[] = {{"open", 0755},
                              {"ro", 0555},
                              {"ro/private", 0700},
                              {"ro/private/shared", 0750},
                              {"ro/private/shared/group", 0570}};
    tree.file("src/open/a.txt", "a", kTen);
    tree.file("src/ro/private/shared/group/big.bin", std::string(2 << 20, 'x'), kTen);
    for (const auto& f : folders) tree.setMode(std::string("src/") + f.path, f.mode);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) backUpAndDieMidCopy(tree.path("src"), tree.path("dst"));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (const auto& f : folders) {
        const unsigned made = tree.mode(std::string("dst/") + f.path);
        EXPECT_EQ(made & 077 & ~f.mode, 0u) << f.path << std::oct << " " << made;
    }

    // A check leaves them as they are; a backup gives each its source's bits.
    run(PassKind::Check);
    EXPECT_EQ(tree.mode("dst/ro"), 0755u);
    const auto summary = run(PassKind::Backup);
    EXPECT_TRUE(summary.failures.empty());
    for (const auto& f : folders) {
        EXPECT_EQ(tree.mode(std::string("dst/") + f.path), f.mode) << f.path;
    }
    expectSameTree("src", "dst");
    // A folder of the user's whose bits differ from its source's otherwise stays as it is.
    tree.setMode("dst/open", 0700);
    run(PassKind::Backup);
    EXPECT_EQ(tree.mode("dst/open"), 0700u);
}

// Backs up `source` into `target` in a child process that may open only `spare` files
// besides its standard ones, and gives the failures it listed, a line "path: reason" each.
std::vector<std::string> failuresWithFewDescriptors(const std::string& source,
                                                    const std::string& target, int spare,
                                                    const std::string& report) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Standard input, output and error alone, so that the limit leaves `spare`.
        ::close_range(3, ~0U, 0);
        const rlimit limit{static_cast<rlim_t>(3 + spare), static_cast<rlim_t>(3 + spare)};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        PassListener quiet;
        const auto summary = Passes::run({source, target, {}, {.kind = PassKind::Backup}}, quiet);
        std::ofstream out(report);
        for (const auto& f : summary.failures) out << f.path << ": " << failureReason(f) << '\n';
        out.close();
        ::_exit(out ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << spare;
    std::vector<std::string> lines;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Out of descriptors, the walk says so once for each place it could not go on, and never
// acts on a folder it no longer holds.
TEST_F(PassTest, TooFewDescriptorsAreReportedOnceByTheirRealCause) {
    std::string folder = "src";
    for (int level = 0; level < 8; ++level) {
        folder += "/d" + std::to_string(level);
        tree.file(folder + "/a.txt", "a", kTen);
        tree.file(folder + "/b.txt", "b", kTen);
    }
    bool ranOut = false;
    for (int spare = 2; spare <= 10; ++spare) {
        SCOPED_TRACE(spare);
        const std::string target = "dst" + std::to_string(spare);
        tree.folder(target);
        const auto lines = failuresWithFewDescriptors(tree.path("src"), tree.path(target), spare,
                                                      tree.path("report" + std::to_string(spare)));
        std::set<std::string> paths;
        for (const auto& line : lines) {
            EXPECT_TRUE(paths.insert(line.substr(0, line.rfind(": "))).second) << line;
            EXPECT_EQ(line.find(std::strerror(EBADF)), std::string::npos) << line;
            EXPECT_EQ(line.find("verschoben"), std::string::npos) << line;
            ranOut = ranOut || line.ends_with(std::strerror(EMFILE));
        }
    }
    EXPECT_TRUE(ranOut) << "no run was short of descriptors";
}

TEST_F(PassTest, TwoBackupsIntoOneTargetAtOnceNeverTouchEachOthersCopies) {
    // While this pass copies big.bin, a second morvex backs up the same trees and is killed
    // in the middle of its own copy of it.
    const std::string big(9 << 20, 'x');
    // A child forked while other threads run may inherit a lock one of them held (the
    // allocator's, say) and wait on it forever: the pass that forks runs on one thread.
    options.threads = 1;
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "replacing an older copy" : "new");
        const std::string dst = older ? "dst-older" : "dst-new";
        tree.file("src/big.bin", big, kTen);
        tree.folder(dst);
        if (older) tree.file(dst + "/big.bin", "the older copy", kTen - 60);
        bool started = false;
        recorder.onCopyAdvanced = [&](std::uint64_t) {
            if (std::exchange(started, true)) return;
            const pid_t other = ::fork();
            if (other == 0) backUpAndDieMidCopy(tree.path("src"), tree.path(dst));
            int status = 0;
            ::waitpid(other, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        };
        const auto summary = run(PassKind::Backup, "src", dst);
        ASSERT_TRUE(started);
        recorder.onCopyAdvanced = nullptr;
        EXPECT_TRUE(summary.failures.empty());
        EXPECT_EQ(tree.read(dst + "/big.bin"), big);
        EXPECT_EQ(tree.time(dst + "/big.bin"), kTen);

        EXPECT_TRUE(run(PassKind::Backup, "src", dst).failures.empty());
        EXPECT_TRUE(rows().empty());
        expectSameTree("src", dst);
    }
}

TEST_F(PassTest, AStartFolderThatCantBeListedIsAFailure) {
    tree.file("src/a.txt");
    setViews("src", "dst");
    fs::remove_all(tree.path("src"));
    const auto summary = runShown(PassKind::Backup);
    EXPECT_EQ(failedPaths(summary), (Strings{"src"}));
    EXPECT_EQ(recorder.failures.size(), 1u);
    EXPECT_TRUE(rows().empty());
}

}  // namespace
}  // namespace morvex::test
