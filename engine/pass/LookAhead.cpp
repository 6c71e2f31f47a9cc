#include "engine/pass/LookAhead.h"

#include <algorithm>

#include "engine/pass/EntryComparison.h"

namespace morvex {

namespace {

// Entries are claimed in chunks, so that a thread takes the lock once for many lstat calls
// and the walk waits for a thread, and wakes one, seldom: a check of 50,000 files makes
// half the futex calls with chunks of 128 than with 32, and takes less CPU for it. The
// window bounds what is found ahead and not yet taken.
constexpr std::size_t kChunk = 128;
constexpr std::size_t kWindow = 8 * kChunk;

std::size_t chunkEnd(std::size_t index) {
    return (index / kChunk + 1) * kChunk;
}

}  // namespace

LookAhead::LookAhead(WorkPool& pool, bool newFilesToo, ContentReads* contents)
    : pool_(pool),
      newFilesToo_(newFilesToo),
      contents_(contents),
      found_(kWindow),
      done_(kWindow / kChunk, 0) {}

void LookAhead::start(const platform::FolderHandle& source, const platform::FolderHandle& target,
                      const FilteredEntries& entries, const TargetNames& targets,
                      std::size_t first) {
    if (!pool_.working() || first >= entries.size()) return;
    {
        std::lock_guard lock(mutex_);
        job_ = {&source, &target, &entries, &targets};
        end_ = entries.size();
        claimed_ = taken_ = first;
        ready_ = first;
        std::fill(done_.begin(), done_.end(), 0);
        active_ = true;
    }
    // One thread wakes; it wakes the next when there is more to claim.
    pool_.posted();
}

// The lock is taken once a chunk: the entries of a chunk found done are the walk's alone
// until it moves on to the next.
std::optional<EntryLooks> LookAhead::take(std::size_t index) {
    if (!active_ || index < taken_ || index >= end_) return std::nullopt;
    if (index >= ready_) waitForChunkOf(index);
    auto looks = std::move(found_[index % kWindow]);
    found_[index % kWindow].reset();
    return looks;
}

// Moving on to the chunk of `index` frees the room of the one before for the threads.
void LookAhead::waitForChunkOf(std::size_t index) {
    std::unique_lock lock(mutex_);
    const std::size_t chunk = index / kChunk;
    taken_ = index;
    // Rather than wait for a thread to wake up for it, the walk looks at its next chunk
    // itself when no thread has claimed it yet; else the room it frees goes to the threads.
    if (claimable()) {
        if (claimed_ <= index) {
            lookAtNextChunk(lock);
        } else {
            pool_.posted();
        }
    }
    chunkDone_.wait(lock, [&] { return done_[chunk % done_.size()] == chunk + 1; });
    ready_ = std::min(end_, chunkEnd(index));
}

void LookAhead::stop() {
    if (!active_) return;
    std::unique_lock lock(mutex_);
    active_ = false;
    ready_ = 0;
    chunkDone_.wait(lock, [&] { return busy_ == 0; });
    if (contents_) contents_->stop();
    for (auto& looks : found_) looks.reset();
    job_ = {};
}

bool LookAhead::claimable() const {
    return active_ && claimed_ < end_ && chunkEnd(claimed_) <= taken_ + kWindow;
}

bool LookAhead::runOne() {
    std::unique_lock lock(mutex_);
    if (!claimable()) return false;
    lookAtNextChunk(lock);
    return true;
}

// Claims the next chunk and looks at its entries with the lock released.
void LookAhead::lookAtNextChunk(std::unique_lock<std::mutex>& lock) {
    const std::size_t first = claimed_, last = std::min(end_, chunkEnd(first));
    claimed_ = last;
    ++busy_;
    const Job job = job_;
    if (claimable()) pool_.posted();
    lock.unlock();
    for (std::size_t i = first; i < last; ++i) found_[i % kWindow] = look(job, i);
    lock.lock();
    --busy_;
    done_[(first / kChunk) % done_.size()] = first / kChunk + 1;
    chunkDone_.notify_all();
}

std::optional<EntryLooks> LookAhead::look(const Job& job, std::size_t index) const {
    // A folder is looked at by the walk as it enters; a file the target lacks is new without
    // a look at its time.
    if (job.entries->isFolder(index)) return std::nullopt;
    const CStringView entry = (*job.entries)[index];
    if (!job.targets->has(index)) {
        if (!newFilesToo_) return std::nullopt;
        return EntryLooks{job.source->entryInfo(entry), std::nullopt};
    }
    EntryLooks looks{job.source->entryInfo(entry), job.target->entryInfo(entry)};
    if (contents_) askForContents(job, entry, looks);
    return looks;
}

void LookAhead::askForContents(const Job& job, CStringView entry, EntryLooks& looks) const {
    const auto& source = looks.source;
    const auto& target = *looks.target;
    if (compareEntries(source, target) != Verdict::Same ||
        !mayHoldSameContents(*source, *target)) {
        return;
    }
    const auto from = platform::ReadFrom::Cache;
    looks.contents = ContentTickets{contents_->add(job.source, std::string(entry), from),
                                    contents_->add(job.target, std::string(entry), from)};
}

}  // namespace morvex
