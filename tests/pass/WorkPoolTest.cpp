// The pool's threads do every piece of work posted, each once, also work posted one piece
// at a time to threads that have gone to sleep in between; the source named first is asked
// first; and ending the pool leaves the work no thread has claimed.

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/pass/WorkPool.h"

namespace morvex::test {
namespace {

// Work that is a number of pieces, each counted when done.
class Pieces : public WorkSource {
public:
    void add(std::size_t count) {
        const std::lock_guard lock(mutex_);
        left_ += count;
    }
    bool runOne() override {
        const std::lock_guard lock(mutex_);
        if (left_ == 0) return false;
        --left_;
        ++done_;
        doneNow_.notify_all();
        return true;
    }
    void waitForDone(std::size_t count) {
        std::unique_lock lock(mutex_);
        doneNow_.wait(lock, [&] { return done_ >= count; });
    }
    std::size_t done() {
        const std::lock_guard lock(mutex_);
        return done_;
    }
    std::size_t left() {
        const std::lock_guard lock(mutex_);
        return left_;
    }

private:
    std::mutex mutex_;
    std::condition_variable doneNow_;
    std::size_t left_ = 0;
    std::size_t done_ = 0;
};

TEST(WorkPool, DoesEveryPiecePostedOnce) {
    for (const unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        Pieces first, second;
        WorkPool pool;
        pool.start(threads, {&first, &second});
        ASSERT_EQ(pool.startError(), 0);
        // One at a time: each post finds the threads asleep after the last piece.
        for (std::size_t i = 1; i <= 200; ++i) {
            second.add(1);
            pool.posted();
            second.waitForDone(i);
        }
        first.add(500);
        second.add(500);
        pool.posted();
        first.waitForDone(500);
        second.waitForDone(700);
        pool.end();
        EXPECT_EQ(first.done(), 500u);
        EXPECT_EQ(second.done(), 700u);
    }
}

// Holds the one thread in its first piece until let go.
class Gate : public WorkSource {
public:
    bool runOne() override {
        std::unique_lock lock(mutex_);
        if (entered_) return false;
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return opened_; });
        return true;
    }
    void waitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }
    void letGo() {
        const std::lock_guard lock(mutex_);
        opened_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false, opened_ = false;
};

// The names of the pieces done, in the order done.
struct Journal {
    std::mutex mutex;
    std::condition_variable grown;
    std::vector<char> names;
};

class Named : public WorkSource {
public:
    Named(char name, Journal& journal) : name_(name), journal_(journal) {}
    bool runOne() override {
        const std::lock_guard lock(journal_.mutex);
        if (left == 0) return false;
        --left;
        journal_.names.push_back(name_);
        journal_.grown.notify_all();
        return true;
    }
    int left = 0;  // guarded by the journal's mutex

private:
    char name_;
    Journal& journal_;
};

TEST(WorkPool, AsksTheSourcesInTheirOrder) {
    Journal journal;
    Gate gate;
    Named urgent('u', journal), later('l', journal);
    WorkPool pool;
    pool.start(1, {&urgent, &later, &gate});
    pool.posted();
    gate.waitUntilEntered();
    {
        const std::lock_guard lock(journal.mutex);
        later.left = 2;
        urgent.left = 2;
    }
    pool.posted();
    gate.letGo();
    std::unique_lock lock(journal.mutex);
    journal.grown.wait(lock, [&] { return journal.names.size() == 4; });
    EXPECT_EQ(journal.names, (std::vector<char>{'u', 'u', 'l', 'l'}));
}

TEST(WorkPool, EndsWithWorkLeft) {
    Pieces pieces;
    WorkPool pool;
    pool.start(2, {&pieces});
    pool.end();
    pieces.add(10);
    pool.posted();
    EXPECT_EQ(pieces.left(), 10u);
}

}  // namespace
}  // namespace morvex::test
