#pragma once
// The few threads a pass keeps at work beside its walk, shared by every part that hands
// them work: the looks ahead, the copies, the listing read beside the walk's own, and the
// folders read ahead. A thread asks the parts in the order given and does the first piece of
// work one of them has, so that what the walk waits for soonest comes first and the read
// ahead takes only what is left. A thread the system refuses to start is noted, and the
// pass ends with a failure before it walks: a part short of its threads would wait for work
// no one does, or do it with fewer than asked without a word.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace morvex {

// A part of a pass with work for the pool.
class WorkSource {
public:
    // Claims one piece of work and does it, or returns false at once when there is none.
    virtual bool runOne() = 0;

protected:
    ~WorkSource() = default;
};

class WorkPool {
public:
    WorkPool() = default;
    ~WorkPool() { end(); }
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // Starts `count` threads serving `sources`, first to last, until the system refuses one.
    // The sources must outlast end().
    void start(unsigned count, std::vector<WorkSource*> sources);

    // The system's code for a thread it refused to start; 0 when all started.
    int startError() const { return startError_; }
    // Whether there are threads to hand work to: without, every part does its work itself.
    bool working() const { return !threads_.empty(); }

    // A source has new work: a sleeping thread wakes to look for it.
    void posted();

    // Returns once every thread has returned from the piece of work in hand; the work not
    // claimed is never done.
    void end();

private:
    void serve();
    bool runOne();

    std::vector<WorkSource*> sources_;
    // A thread that finds no work sleeps only if nothing was posted since it began to look.
    // Posting and looking take no lock: the two counters tell a poster whether a thread may
    // be about to sleep, and only then does it take the lock to wake it.
    std::atomic<std::uint64_t> posts_ = 0;
    std::atomic<unsigned> sleeping_ = 0;
    std::atomic<bool> ending_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::thread> threads_;
    int startError_ = 0;
};

}  // namespace morvex
