#include "engine/pass/ListingReader.h"

#include <utility>

namespace morvex {

ListingReader::ListingReader(unsigned threads) {
    threads_.start(threads, [this] { work(); });
}

ListingReader::~ListingReader() {
    threads_.end(mutex_, ending_, wake_);
}

void ListingReader::start(std::string folder, ListingEntries entries) {
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return !reading_; });
        read_.reset();
        asked_ = FolderRead{std::move(folder), std::move(entries), std::nullopt};
    }
    wake_.notify_one();
}

FolderRead ListingReader::take() {
    std::unique_lock lock(mutex_);
    if (threads_.empty()) {
        FolderRead asked = std::move(*asked_);
        asked_.reset();
        lock.unlock();
        return readListing(std::move(asked.folder), std::move(asked.entries));
    }
    done_.wait(lock, [&] { return read_.has_value(); });
    FolderRead read = std::move(*read_);
    read_.reset();
    return read;
}

void ListingReader::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return ending_ || asked_; });
        if (ending_) return;
        FolderRead asked = std::move(*asked_);
        asked_.reset();
        reading_ = true;
        lock.unlock();
        FolderRead read = readListing(std::move(asked.folder), std::move(asked.entries));
        lock.lock();
        reading_ = false;
        read_ = std::move(read);
        done_.notify_all();
    }
}

}  // namespace morvex
