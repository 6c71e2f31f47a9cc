#include "engine/pass/CopyQueue.h"

#include <utility>

namespace morvex {

void CopyQueue::end() {
    std::unique_lock lock(mutex_);
    ending_ = true;
    done_.wait(lock, [&] { return copying_ == 0; });
}

void CopyQueue::add(const platform::FolderHandle& from, const platform::FolderHandle& to,
                    std::string name, platform::Overwrite overwrite, platform::KeepReplaced keep) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({&from, &to, std::move(name), overwrite, std::move(keep)});
        // Waking a thread costs about as much as a small copy: they are woken for a few
        // copies at once, and whenever the walk waits.
        wake = jobs_.size() - started_ >= kWakeFor;
    }
    if (wake) pool_->posted();
}

std::optional<CopyOutcome> CopyQueue::next(bool wait) {
    std::unique_lock lock(mutex_);
    if (jobs_.empty()) return std::nullopt;
    if (!jobs_.front().copied) {
        if (!wait) return std::nullopt;
        waitForFront(lock, 1);
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    --started_;
    return CopyOutcome{std::move(job.name), std::move(*job.copied)};
}

void CopyQueue::waitForRoom() {
    std::unique_lock lock(mutex_);
    waitForFront(lock, jobs_.size() / 2);
}

// Waits until the first `count` jobs are done; the threads wake the walk only then.
void CopyQueue::waitForFront(std::unique_lock<std::mutex>& lock, std::size_t count) {
    if (count == 0) return;
    awaited_ = count;
    pool_->posted();
    done_.wait(lock, [&] { return frontDone(); });
    awaited_ = 0;
}

bool CopyQueue::frontDone() const {
    for (std::size_t i = 0; i < awaited_; ++i) {
        if (!jobs_[i].copied) return false;
    }
    return true;
}

bool CopyQueue::runOne() {
    std::unique_lock lock(mutex_);
    if (ending_ || started_ >= jobs_.size()) return false;
    // Jobs stay where they are until their outcome is taken: the reference holds.
    Job& job = jobs_[started_++];
    ++copying_;
    const bool more = started_ < jobs_.size();
    lock.unlock();
    if (more) pool_->posted();
    auto copied =
        platform::copyFile(*job.from, job.name, *job.to, job.overwrite, {stop_, {}, job.keep});
    lock.lock();
    job.copied = std::move(copied);
    --copying_;
    if ((awaited_ > 0 && frontDone()) || (ending_ && copying_ == 0)) done_.notify_all();
    return true;
}

}  // namespace morvex
