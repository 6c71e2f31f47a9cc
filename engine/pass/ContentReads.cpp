/*
 * Queues files to be hashed and shares the work between the pool and the callers waiting for
 * results. add() queues a read and posts to the pool; runOne() and take() both read from the
 * front. The mutex guards the queue, the count of running reads and the digests, but isn't held
 * while a file is read.
 */
#include "engine/pass/ContentReads.h"

#include <utility>

namespace morvex {

ContentReads::Ticket ContentReads::add(const platform::FolderHandle* folder, std::string name,
                                       platform::ReadFrom from) {
    auto read = std::make_shared<ContentRead>(ContentRead{folder, std::move(name), from});
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(read);
    }
    pool_.posted();
    return read;
}

// The oldest read is at the front: the one waited for is there or in a thread's hands.
platform::Result<ContentDigest> ContentReads::take(const Ticket& read) {
    std::unique_lock lock(mutex_);
    while (!read->digest) {
        if (queued_.empty()) {
            done_.wait(lock);
        } else {
            readFront(lock);
        }
    }
    // The digest is moved out, so a ticket is good for one take.
    return std::move(*read->digest);
}

void ContentReads::stop() {
    std::unique_lock lock(mutex_);
    queued_.clear();
    done_.wait(lock, [&] { return reading_ == 0; });
}

bool ContentReads::runOne() {
    std::unique_lock lock(mutex_);
    if (queued_.empty()) return false;
    readFront(lock);
    return true;
}

// Reads the oldest queued file with the lock released.
void ContentReads::readFront(std::unique_lock<std::mutex>& lock) {
    const Ticket read = std::move(queued_.front());
    queued_.pop_front();
    // Counted under the same lock as the removal, so that stop() can't find zero while this read
    // is about to start.
    ++reading_;
    const bool more = !queued_.empty();
    lock.unlock();
    if (more) pool_.posted();
    auto digest = read->folder ? contentDigest(*read->folder, read->name, read->from, stop_)
                               : contentDigest(read->name, read->from, stop_);
    lock.lock();
    read->digest = std::move(digest);
    --reading_;
    done_.notify_all();
}

}  // namespace morvex
