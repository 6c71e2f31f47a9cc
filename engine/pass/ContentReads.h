#pragma once
// Files read and hashed by the pool's threads ahead of the one who needs their digests: the
// walk of a check by contents, or the proof of a backup's copies. Each read is asked for
// ahead and its digest taken when its turn comes; whoever waits for one makes the reads
// still queued meanwhile, so that without threads it makes every one itself.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/pass/ContentDigest.h"
#include "engine/pass/WorkPool.h"

namespace morvex {

// One file to read: the name in an open folder, or the whole path; its digest once made.
struct ContentRead {
    const platform::FolderHandle* folder;  // nullptr: `name` is the whole path
    std::string name;
    platform::ReadFrom from;
    std::optional<platform::Result<ContentDigest>> digest{};
};

class ContentReads : public WorkSource {
public:
    using Ticket = std::shared_ptr<ContentRead>;

    // `stop` ends the reads in hand, as it ends a copy.
    ContentReads(WorkPool& pool, const std::atomic<bool>* stop) : pool_(pool), stop_(stop) {}
    ~ContentReads() { stop(); }
    ContentReads(const ContentReads&) = delete;
    ContentReads& operator=(const ContentReads&) = delete;

    // Queues a read. Its folder stays open until its digest is taken or stop() returns.
    Ticket add(const platform::FolderHandle* folder, std::string name, platform::ReadFrom from);

    // The read's digest, once made.
    platform::Result<ContentDigest> take(const Ticket& read);

    // Drops the reads not begun; returns once no thread reads any more.
    void stop();

    bool runOne() override;

private:
    void readFront(std::unique_lock<std::mutex>& lock);

    WorkPool& pool_;
    const std::atomic<bool>* stop_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<Ticket> queued_;
    std::size_t reading_ = 0;  // reads being made right now
};

}  // namespace morvex
