#pragma once
// Reads the listing of one folder on a thread of its own while the walk reads another: a
// walk entering a subfolder reads the target's listing this way while it reads the source's
// itself, and the two reads, a good part of a check in folders of many entries, overlap.
// With no thread, the listing is read when it is taken.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "engine/listing/FolderListing.h"
#include "engine/pass/WorkerThreads.h"

namespace morvex {

class ListingReader {
public:
    explicit ListingReader(unsigned threads);
    ~ListingReader();
    ListingReader(const ListingReader&) = delete;
    ListingReader& operator=(const ListingReader&) = delete;

    // Starts reading `folder`, into the blocks of `entries`; a read started before and not
    // taken is dropped.
    void start(std::string folder, ListingEntries entries = {});
    // The listing of the folder given to the last start(), once it is read.
    FolderRead take();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<FolderRead> asked_;  // the folder to read next, and where
    std::optional<FolderRead> read_;   // what was read, until taken
    bool reading_ = false;
    bool ending_ = false;
    WorkerThreads threads_;
};

}  // namespace morvex
