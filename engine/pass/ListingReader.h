#pragma once
// Reads the listing of one folder on a thread of the pool while the walk reads another: a
// walk entering a subfolder reads the target's listing this way while it reads the source's
// itself, and the two reads, a good part of a check in folders of many entries, overlap.
// A listing no thread has begun to read when it is taken, the walk reads itself.

#include <condition_variable>
#include <mutex>
#include <optional>

#include "engine/listing/ReadEntries.h"
#include "engine/pass/WorkPool.h"

namespace morvex {

// A folder's listing entries, or why they could not be read (the entries then empty).
struct ListingRead {
    ListingEntries entries;
    platform::Status error;
};

class ListingReader : public WorkSource {
public:
    explicit ListingReader(WorkPool& pool) : pool_(pool) {}
    ListingReader(const ListingReader&) = delete;
    ListingReader& operator=(const ListingReader&) = delete;

    // Starts reading the folder `folder` holds, into the blocks of `entries`; the handle
    // stays open and untouched until take(). A read started before must have been taken.
    void start(const platform::FolderHandle& folder, ListingEntries entries = {});
    // The same without waking a thread: the walk reads the listing itself at take(), unless
    // a thread awake for other work got to it first.
    void ask(const platform::FolderHandle& folder);
    // The listing of the folder given to the last start(), once it is read.
    ListingRead take();

    bool runOne() override;

private:
    struct Asked {
        const platform::FolderHandle* folder;
        ListingEntries entries;
    };
    static ListingRead read(Asked asked);

    WorkPool& pool_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::optional<Asked> asked_;       // the folder to read next, and where
    std::optional<ListingRead> read_;  // what was read, until taken
};

}  // namespace morvex
