#include "engine/pass/FolderWarmer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/listing/ListingOrder.h"
#include "engine/pass/ReadSpeed.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace morvex {

namespace {

// The farthest folders are let go beyond this many: memory stays bounded in a tree of
// very many folders, and the walk reaches those late anyway.
constexpr std::size_t kMostPending = 4096;
// How far into the queue a folder the walk reaches is looked for: it is near the front
// whenever the warmer is behind.
constexpr std::size_t kReachedLookup = 64;
// How many folders the warmer reads beyond those the walk has reached: far enough to keep
// the disk busy, near enough that what it reads is still in the cache when the walk gets
// there, in a tree of any size.
constexpr std::size_t kMostAhead = 256;
// The warmer rests once its score reaches this: each folder pair found in the cache adds
// one, each read from the disk halves it. A few folders the person opened lately don't
// stop it in a tree the disk has to read; a read that only took long because the thread
// lost its core doesn't keep it going in a tree the cache holds.
constexpr std::size_t kCachedToRest = 8;

}  // namespace

void FolderWarmer::start(std::vector<FolderPair> folders, bool blockDevices) {
    if (!pool_.working() || folders.empty()) return;
    {
        std::lock_guard lock(mutex_);
        blockDevices_ = blockDevices;
        resting_ = false;
        cachedScore_ = 0;
    }
    putFirst(std::move(folders));
    pool_.posted();
}

bool FolderWarmer::resting() const {
    std::lock_guard lock(mutex_);
    return resting_;
}

void FolderWarmer::putFirst(std::vector<FolderPair> folders) {
    std::lock_guard lock(mutex_);
    pending_.insert(pending_.begin(), std::make_move_iterator(folders.begin()),
                    std::make_move_iterator(folders.end()));
    if (pending_.size() > kMostPending) pending_.resize(kMostPending);
}

void FolderWarmer::reached(const std::string& source) {
    if (!pool_.working()) return;
    bool wasHeldBack = false;
    {
        std::lock_guard lock(mutex_);
        wasHeldBack = read_ >= reached_ + kMostAhead;
        ++reached_;
        const auto end = pending_.begin() + std::min(pending_.size(), kReachedLookup);
        const auto found = std::find_if(pending_.begin(), end,
                                        [&](const FolderPair& p) { return p.source == source; });
        if (found != end) pending_.erase(found);
        wasHeldBack = wasHeldBack && !pending_.empty();
    }
    if (wasHeldBack) pool_.posted();
}

bool FolderWarmer::runOne() {
    std::unique_lock lock(mutex_);
    if (resting_ || pending_.empty() || read_ >= reached_ + kMostAhead) return false;
    const FolderPair pair = std::move(pending_.front());
    pending_.pop_front();
    ++read_;
    const bool blockDevices = blockDevices_;
    lock.unlock();
    const auto started = std::chrono::steady_clock::now();
    const std::size_t entries = readPair(pair);
    const bool cached =
        readFromCache(std::chrono::steady_clock::now() - started, entries, blockDevices);
    lock.lock();
    cachedScore_ = cached ? cachedScore_ + 1 : cachedScore_ / 2;
    if (cachedScore_ >= kCachedToRest) {
        resting_ = true;
        pending_.clear();
    }
    return true;
}

// Reads both folders of `pair` and puts the source's subfolders first in line, in the order
// the walk's listings give them. Gives how many entries both held.
std::size_t FolderWarmer::readPair(const FolderPair& pair) {
    auto read = platform::readAhead(pair.source);
    const std::size_t entries = read.entries + platform::readAhead(pair.target).entries;
    if (!pair.subfolders) return entries;
    auto& names = read.subfolders;
    std::sort(names.begin(), names.end(), listingLess);
    std::vector<FolderPair> children;
    children.reserve(names.size());
    for (const auto& name : names) {
        children.push_back(
            {platform::joinPath(pair.source, name), platform::joinPath(pair.target, name)});
    }
    putFirst(std::move(children));
    return entries;
}

}  // namespace morvex
