/*
 * Each thread does one piece of work, then asks the sources again from the first, and sleeps when
 * none has any.
 */
#include "engine/pass/WorkPool.h"

#include <system_error>
#include <utility>

namespace morvex {

void WorkPool::start(unsigned count, std::vector<WorkSource*> sources) {
    sources_ = std::move(sources);
    threads_.reserve(count);
    try {
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
    } catch (const std::system_error& refused) {
        startError_ = refused.code().value();
    }
}

void WorkPool::posted() {
    // Counted before sleeping_ is read, while a sleeper raises sleeping_ before it reads posts_:
    // at least one of the two sees the other.
    posts_.fetch_add(1);
    if (sleeping_.load() == 0) return;
    // Under the lock the sleeper is either still before its last look at the posts or
    // already waiting: the notice can't fall between.
    { const std::lock_guard lock(mutex_); }
    wake_.notify_one();
}

void WorkPool::end() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    threads_.clear();
}

void WorkPool::serve() {
    while (!ending_) {
        // Read before the search: a post made during it changes the count, and the wait below
        // returns at once.
        const std::uint64_t seen = posts_.load();
        if (runOne()) continue;
        std::unique_lock lock(mutex_);
        sleeping_.fetch_add(1);
        wake_.wait(lock, [&] { return ending_ || posts_.load() != seen; });
        sleeping_.fetch_sub(1);
    }
}

bool WorkPool::runOne() {
    for (WorkSource* source : sources_) {
        if (source->runOne()) return true;
    }
    return false;
}

}  // namespace morvex
