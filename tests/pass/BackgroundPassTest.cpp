// A pass on a thread of its own, its news taken by another as a window takes it: everything
// it told arrives once and in order, a stop ends it "abgebrochen" with nothing half-done,
// and an error reaches the taker.

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/filter/Mask.h"
#include "engine/pass/BackgroundPass.h"
#include "engine/pass/Passes.h"
#include "support/TempTree.h"

namespace morvex::test {
namespace {

constexpr std::int64_t kTen = 1'700'000'000;

// Takes the news whenever the pass says it waits, as the window's thread does, until the
// pass has ended; with `stopOnFirstNews`, stops the pass as the first news comes in.
class Taker {
public:
    bool stopOnFirstNews = false;

    std::function<void()> newsWaits() {
        return [this] {
            std::lock_guard lock(mutex_);
            ++waiting_;
            wake_.notify_one();
        };
    }

    // Everything the pass told, gathered as the window gathers it.
    BackgroundPass::News takeAll(BackgroundPass& pass) {
        BackgroundPass::News all;
        while (!all.ended) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return waiting_ > 0; });
                waiting_ = 0;
            }
            BackgroundPass::News news = pass.take();
            if (stopOnFirstNews) pass.stop();
            all.cleared = all.cleared || news.cleared;
            if (news.status) all.status = news.status;
            for (std::size_t i = 0; i < news.rows.count(); ++i) {
                const ResultRow row = news.rows.row(i);
                all.rows.add(row.kind, row.folder, row.name);
            }
            all.failures.insert(all.failures.end(), news.failures.begin(), news.failures.end());
            all.counts = news.counts;
            all.folder = news.folder;
            if (news.verifying) {
                if (all.verifying) {
                    EXPECT_GE(news.verifying->verified, all.verifying->verified);
                }
                all.verifying = news.verifying;
            }
            all.ended = news.ended;
            all.error = news.error;
        }
        pass.wait();
        return all;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    int waiting_ = 0;
};

PassRequest backupOf(const TempTree& tree) {
    PassRequest request{tree.path("src"), tree.path("dst"), {}, {}};
    request.options.kind = PassKind::Backup;
    return request;
}

// The results of a check, as one listener on the pass's own thread records them.
struct Recorded : PassListener {
    Results rows;
    void resultAdded(const ResultRow& row) override { rows.add(row.kind, row.folder, row.name); }
};

std::vector<std::string> paths(const Results& results) {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < results.count(); ++i) all.push_back(results.path(i));
    return all;
}

TEST(BackgroundPass, EverythingThePassToldArrivesOnceAndInOrder) {
    TempTree tree;
    for (int i = 0; i < 300; ++i) {
        tree.file("src/d" + std::to_string(i % 3) + "/f" + std::to_string(i), "12345", kTen);
    }
    tree.file("src/a.txt", "abc", kTen);
    tree.folder("dst");
    PassRequest check = backupOf(tree);
    check.options.kind = PassKind::Check;
    Recorded recorded;
    Passes::run(check, recorded);

    Taker taker;
    BackgroundPass pass(backupOf(tree), taker.newsWaits());
    const BackgroundPass::News all = taker.takeAll(pass);
    EXPECT_TRUE(all.cleared);
    EXPECT_EQ(all.status, PassStatus::Done);
    EXPECT_FALSE(all.error);
    EXPECT_TRUE(all.failures.empty());
    ASSERT_EQ(all.rows.count(), 301u);
    EXPECT_EQ(paths(all.rows), paths(recorded.rows));
    EXPECT_EQ(all.counts.newFiles, 301u);
    EXPECT_EQ(all.counts.bytesCopied, 300u * 5 + 3);
    EXPECT_EQ(all.folder, tree.path("src"));
    EXPECT_FALSE(all.verifying);
    EXPECT_EQ(tree.read("dst/d1/f1"), "12345");
}

// How far the proof of a verified backup is reaches the taker; it stands to the end.
TEST(BackgroundPass, AVerifiedBackupTellsHowManyCopiesItReadBack) {
    TempTree tree;
    for (int i = 0; i < 40; ++i) tree.file("src/f" + std::to_string(i), "12345", kTen);
    tree.folder("dst");
    PassRequest backup = backupOf(tree);
    backup.options.verify = true;
    Taker taker;
    BackgroundPass pass(std::move(backup), taker.newsWaits());
    const BackgroundPass::News all = taker.takeAll(pass);
    EXPECT_TRUE(all.failures.empty());
    ASSERT_TRUE(all.verifying);
    EXPECT_EQ(all.verifying->verified, 40u);
    EXPECT_EQ(all.verifying->copies, 40u);
}

TEST(BackgroundPass, AStopEndsThePassStoppedWithNothingHalfDone) {
    TempTree tree;
    for (int i = 0; i < 2000; ++i) tree.file("src/f" + std::to_string(i), "x", kTen);
    tree.folder("dst");
    Taker taker;
    // The pass tells its first news at its first entry, long before it can have copied all.
    taker.stopOnFirstNews = true;
    BackgroundPass pass(backupOf(tree), taker.newsWaits());
    const BackgroundPass::News all = taker.takeAll(pass);

    EXPECT_EQ(all.status, PassStatus::Stopped);
    EXPECT_LT(all.rows.count(), 2000u);
    // Every file under its real name is whole; no temporary file is left.
    for (const std::string& name : tree.list("dst")) {
        EXPECT_EQ(tree.read("dst/" + name), "x") << name;
    }
    EXPECT_LE(tree.list("dst").size(), all.rows.count());
    EXPECT_EQ(all.counts.bytesCopied, tree.list("dst").size());
}

TEST(BackgroundPass, AnErrorThatEndsThePassReachesTheTaker) {
    TempTree tree;
    tree.file("src/a.txt");
    tree.folder("dst");
    PassRequest request = backupOf(tree);
    request.masks = {"[abc"};
    Taker taker;
    BackgroundPass pass(request, taker.newsWaits());
    const BackgroundPass::News all = taker.takeAll(pass);
    ASSERT_TRUE(all.error);
    EXPECT_THROW(std::rethrow_exception(all.error), MaskError);
    EXPECT_FALSE(tree.exists("dst/a.txt"));
}

}  // namespace
}  // namespace morvex::test
