/*
 * Passes one listing at a time from pool to walk: asked_ holds the request, read_ the result, both
 * under one mutex. Whichever of take() and runOne() empties asked_ does the read, with the lock
 * released.
 */
#include "engine/pass/ListingReader.h"

#include <utility>

namespace morvex {

void ListingReader::start(const platform::FolderHandle& folder, ListingEntries entries) {
    {
        std::lock_guard lock(mutex_);
        asked_ = Asked{&folder, std::move(entries)};
    }
    if (pool_.working()) pool_.posted();
}

void ListingReader::ask(const platform::FolderHandle& folder) {
    std::lock_guard lock(mutex_);
    asked_ = Asked{&folder, {}};
}

ListingRead ListingReader::read(Asked asked) {
    ListingRead read{std::move(asked.entries), std::nullopt};
    read.error = listFolderEntries(*asked.folder, read.entries);
    return read;
}

// Rather than wait for a busy pool, the walk reads the listing itself when no thread has
// taken it up yet.
ListingRead ListingReader::take() {
    std::unique_lock lock(mutex_);
    if (asked_) {
        Asked asked = std::move(*asked_);
        asked_.reset();
        lock.unlock();
        return read(std::move(asked));
    }
    // An empty asked_ means a thread has the request and will fill read_. Without a start() or
    // ask() before it, take() would wait here forever.
    done_.wait(lock, [&] { return read_.has_value(); });
    ListingRead done = std::move(*read_);
    read_.reset();
    return done;
}

bool ListingReader::runOne() {
    std::unique_lock lock(mutex_);
    if (!asked_) return false;
    Asked asked = std::move(*asked_);
    asked_.reset();
    lock.unlock();
    ListingRead done = read(std::move(asked));
    lock.lock();
    read_ = std::move(done);
    done_.notify_all();
    return true;
}

}  // namespace morvex
