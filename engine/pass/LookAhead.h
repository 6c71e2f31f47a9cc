#pragma once
// The lstat calls a walk makes for the files of one folder, made by the pool's threads ahead
// of it: the disk then serves several at a time, and the walk finds them done. The walk takes
// them in its own order and sees what it would have seen asking itself; errors come back
// the same way, for the walk to list at the entry's place. Never more than kWindow entries
// are looked at ahead, however large the folder.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/filter/ExceptionFilter.h"
#include "engine/pass/ContentReads.h"
#include "engine/pass/TargetNames.h"
#include "engine/pass/WorkPool.h"
#include "engine/platform/FileSystem.h"

namespace morvex {

// The reads of a file on both sides, asked for where a check by contents must compare them.
struct ContentTickets {
    ContentReads::Ticket source;
    ContentReads::Ticket target;
};

// What lstat tells of one file entry: in the source, and in the target where it has one;
// and the reads of its contents, where asked for.
struct EntryLooks {
    platform::Result<platform::EntryInfo> source;
    std::optional<platform::Result<platform::EntryInfo>> target;
    std::optional<ContentTickets> contents{};
};

class LookAhead : public WorkSource {
public:
    // With a pool without threads the walk looks at every entry itself. With `newFilesToo`,
    // a file the target lacks is looked at in the source as well (a backup copies it, and
    // its size tells how). With `contents`, a file of equal times on both sides is read on
    // both by `contents`' threads, as far ahead.
    LookAhead(WorkPool& pool, bool newFilesToo, ContentReads* contents);
    LookAhead(const LookAhead&) = delete;
    LookAhead& operator=(const LookAhead&) = delete;

    // Starts looking at `entries` from `first` on, in the two folders the handles hold: the
    // file entries that `targets` holds too, the only ones whose times a walk compares, and
    // the others in the source when asked to.
    // Handles, entries and names stay untouched by the walk until stop().
    void start(const platform::FolderHandle& source, const platform::FolderHandle& target,
               const FilteredEntries& entries, const TargetNames& targets, std::size_t first);

    // What was found for the entry at `index`, once it is there; nothing for an entry no
    // thread looked at. The walk takes the entries in order, every one of them.
    std::optional<EntryLooks> take(std::size_t index);

    // Returns once no thread uses the handles, entries or names any more; the reads of
    // contents not taken are dropped.
    void stop();

    // Between start() and stop().
    bool active() const { return active_; }

    bool runOne() override;

private:
    struct Job {
        const platform::FolderHandle* source = nullptr;
        const platform::FolderHandle* target = nullptr;
        const FilteredEntries* entries = nullptr;
        const TargetNames* targets = nullptr;
    };

    std::size_t chunkEnd(std::size_t index) const;
    bool claimable() const;
    void waitForChunkOf(std::size_t index);
    void lookAtNextChunk(std::unique_lock<std::mutex>& lock);
    std::optional<EntryLooks> look(const Job& job, std::size_t index) const;
    void askForContents(const Job& job, CStringView entry, EntryLooks& looks) const;

    WorkPool& pool_;
    const bool newFilesToo_;
    ContentReads* const contents_;
    std::mutex mutex_;
    std::condition_variable chunkDone_;
    Job job_;
    bool active_ = false;
    std::size_t end_ = 0;      // one past the last entry of the job
    std::size_t chunk_ = 1;    // entries a thread claims at a time, for this job
    std::size_t claimed_ = 0;  // the first entry no thread has claimed yet
    std::size_t taken_ = 0;    // the first entry of the chunk the walk takes from: the room ahead
    std::size_t ready_ = 0;    // one past the chunk the walk takes from, done; the walk's own
    std::size_t busy_ = 0;     // threads looking at a chunk right now
    std::vector<std::optional<EntryLooks>> found_;  // entry i at i % kWindow
    std::vector<std::size_t> done_;                 // chunk c done: done_[c % count] == c + 1
};

// Stops the looks ahead when it goes out of scope, also when an error ends the walk there.
class LookAheadStop {
public:
    explicit LookAheadStop(LookAhead& lookAhead) : lookAhead_(lookAhead) {}
    ~LookAheadStop() { lookAhead_.stop(); }
    LookAheadStop(const LookAheadStop&) = delete;
    LookAheadStop& operator=(const LookAheadStop&) = delete;

private:
    LookAhead& lookAhead_;
};

}  // namespace morvex
