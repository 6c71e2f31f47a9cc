#include "engine/pass/LookAhead.h"

#include <algorithm>

#include "engine/pass/EntryComparison.h"

namespace morvex {

namespace {

// Entries are claimed in chunks, so that a thread takes the lock once for many lstat calls
// and the walk waits for a thread, and wakes one, seldom: a check of 50,000 files makes
// half the futex calls with chunks of 128 than with 32, and takes less CPU for it. A small
// folder is cut in two, down to chunks of kLeastChunk: the walk looks at one half while a
// thread looks at the other. The window of kChunks chunks bounds what is found ahead and not
// yet taken.
constexpr std::size_t kMostChunk = 128;
constexpr std::size_t kLeastChunk = 16;
constexpr std::size_t kChunks = 8;
constexpr std::size_t kWindow = kChunks * kMostChunk;

}  // namespace

LookAhead::LookAhead(WorkPool& pool, bool newFilesToo, ContentReads* contents)
    : pool_(pool),
      newFilesToo_(newFilesToo),
      contents_(contents),
      found_(kWindow),
      done_(kChunks, 0) {}

void LookAhead::start(const platform::FolderHandle& source, const platform::FolderHandle& target,
                      const FilteredEntries& entries, const TargetNames& targets,
                      std::size_t first) {
    if (!pool_.working() || first >= entries.size()) return;
    {
        std::lock_guard lock(mutex_);
        job_ = {&source, &target, &entries, &targets};
        end_ = entries.size();
        chunk_ = std::clamp((end_ - first + 1) / 2, kLeastChunk, kMostChunk);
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
// Rather than wait for a thread, the walk looks at the next chunk no thread has claimed
// itself, its own or one further on, until its own is done: both cores look, and the walk
// seldom sleeps.
void LookAhead::waitForChunkOf(std::size_t index) {
    std::unique_lock lock(mutex_);
    const std::size_t chunk = index / chunk_;
    taken_ = index;
    const auto done = [&] { return done_[chunk % kChunks] == chunk + 1; };
    while (!done() && claimable()) lookAtNextChunk(lock);
    if (claimable()) pool_.posted();
    chunkDone_.wait(lock, done);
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

std::size_t LookAhead::chunkEnd(std::size_t index) const {
    return (index / chunk_ + 1) * chunk_;
}

bool LookAhead::claimable() const {
    return active_ && claimed_ < end_ && chunkEnd(claimed_) <= taken_ + kChunks * chunk_;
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
    done_[(first / chunk_) % kChunks] = first / chunk_ + 1;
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
    if (compareEntries(source, target) != Verdict::Same || !mayHoldSameContents(*source, *target)) {
        return;
    }
    const auto from = platform::ReadFrom::Cache;
    looks.contents = ContentTickets{contents_->add(job.source, std::string(entry), from),
                                    contents_->add(job.target, std::string(entry), from)};
}

}  // namespace morvex
