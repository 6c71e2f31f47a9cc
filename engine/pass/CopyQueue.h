#pragma once
// Copies of small files made by the pool's threads while the walk goes on. The walk queues them
// in its own order and takes their outcomes back in that same order, so that what it
// reports (copies, failures, the stop) reads as if it had made each copy itself. A bounded
// number wait at a time.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "engine/pass/WorkPool.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

struct CopyOutcome {
    std::string name;
    platform::Result<std::uint64_t> copied;
};

class CopyQueue : public WorkSource {
public:
    // Without `pool`, or with one without threads, nothing may be queued. `stop` makes the
    // threads abandon the copies in hand, as the walk's own copies do.
    CopyQueue(WorkPool* pool, const std::atomic<bool>* stop) : pool_(pool), stop_(stop) {}
    ~CopyQueue() { end(); }
    CopyQueue(const CopyQueue&) = delete;
    CopyQueue& operator=(const CopyQueue&) = delete;

    // Returns once no thread copies any more; the copies not begun are never made.
    void end();

    bool copies() const { return pool_ && pool_->working(); }
    bool full() const { return jobs_.size() >= kMostQueued; }
    bool empty() const { return jobs_.empty(); }

    // Queues the copy of `name` from `from` to `to`, keeping what it replaces through `keep`;
    // both folders stay open until its outcome has been taken. The queue must not be full.
    void add(const platform::FolderHandle& from, const platform::FolderHandle& to, std::string name,
             platform::Overwrite overwrite, platform::KeepReplaced keep);

    // The outcome of the oldest copy queued, once it is done; nothing when none is queued,
    // or when it is still being made and `wait` is false.
    std::optional<CopyOutcome> next(bool wait);

    // Waits until the older half of the queue is done: the walk then takes many outcomes at
    // one wake-up rather than one at each.
    void waitForRoom();

    bool runOne() override;

private:
    static constexpr std::size_t kMostQueued = 64;
    static constexpr std::size_t kWakeFor = 8;

    struct Job {
        const platform::FolderHandle* from;
        const platform::FolderHandle* to;
        std::string name;
        platform::Overwrite overwrite;
        platform::KeepReplaced keep;
        std::optional<platform::Result<std::uint64_t>> copied{};
    };

    void waitForFront(std::unique_lock<std::mutex>& lock, std::size_t count);
    bool frontDone() const;

    WorkPool* pool_;
    const std::atomic<bool>* stop_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    std::size_t started_ = 0;  // the jobs at the front that a thread has taken
    std::size_t awaited_ = 0;  // the jobs at the front the walk waits for
    std::size_t copying_ = 0;  // threads making a copy right now
    bool ending_ = false;
};

}  // namespace morvex
