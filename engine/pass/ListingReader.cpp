#include "engine/pass/ListingReader.h"

#include <utility>

namespace morvex {

ListingReader::ListingReader(unsigned threads) {
    threads_.start(threads, [this] { work(); });
}

ListingReader::~ListingReader() {
    threads_.end(mutex_, ending_, wake_);
}

void ListingReader::start(const platform::FolderHandle& folder, ListingEntries entries) {
    {
        std::lock_guard lock(mutex_);
        asked_ = Asked{&folder, std::move(entries)};
    }
    wake_.notify_one();
}

ListingRead ListingReader::read(Asked asked) {
    ListingRead read{std::move(asked.entries), std::nullopt};
    read.error = listFolderEntries(*asked.folder, read.entries);
    return read;
}

ListingRead ListingReader::take() {
    std::unique_lock lock(mutex_);
    if (threads_.empty()) {
        Asked asked = std::move(*asked_);
        asked_.reset();
        lock.unlock();
        return read(std::move(asked));
    }
    done_.wait(lock, [&] { return read_.has_value(); });
    ListingRead done = std::move(*read_);
    read_.reset();
    return done;
}

void ListingReader::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return ending_ || asked_; });
        if (ending_) return;
        Asked asked = std::move(*asked_);
        asked_.reset();
        lock.unlock();
        ListingRead done = read(std::move(asked));
        lock.lock();
        read_ = std::move(done);
        done_.notify_all();
    }
}

}  // namespace morvex
