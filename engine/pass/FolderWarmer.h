#pragma once
// Reads the folders a walk is about to enter, ahead of it and in the order it will enter
// them, so that their entries and the records of their files are in the system's cache by
// the time the walk reads them: with a cold cache, the walk no longer waits for the disk at
// every folder. It keeps a bounded number of folders ahead of the walk. What it reads is
// thrown away, and it never writes: the walk reads every folder itself, so nothing the walk
// finds depends on how far this got. Where the folders it reads come from the cache, it
// only repeats the walk's reads: after a run of those it rests until started again.

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/pass/WorkPool.h"

namespace morvex {

// A source folder and the target folder the walk compares it with.
struct FolderPair {
    std::string source;
    std::string target;
    bool subfolders = true;  // the subfolders of the source are read too
};

class FolderWarmer : public WorkSource {
public:
    // With a pool without threads, nothing is read ahead.
    explicit FolderWarmer(WorkPool& pool) : pool_(pool) {}
    FolderWarmer(const FolderWarmer&) = delete;
    FolderWarmer& operator=(const FolderWarmer&) = delete;

    // The folders the walk enters first, in its order. Their subfolders are found and read
    // on the way, each before the next of the given folders, as the walk goes depth first.
    // A pair given without its subfolders is read alone: the folders a pass starts in, read
    // while the walk reads their listings, before its filter has chosen their subfolders.
    // `blockDevices`: both sides lie on block devices, where reads from the disk are counted.
    void start(std::vector<FolderPair> folders, bool blockDevices);
    // Whether it rests, having found the last folders it read in the cache.
    bool resting() const;
    // The walk reads the folder pair of `source` now: reading it ahead would come too late.
    void reached(const std::string& source);

    bool runOne() override;

private:
    std::size_t readPair(const FolderPair& pair);
    // Puts `folders` at the front of the queue, in their order, and lets the farthest go.
    void putFirst(std::vector<FolderPair> folders);

    WorkPool& pool_;
    mutable std::mutex mutex_;
    std::deque<FolderPair> pending_;
    std::size_t read_ = 0;         // folder pairs read ahead
    std::size_t reached_ = 0;      // folders the walk has entered
    std::size_t cachedScore_ = 0;  // how much the last folder pairs came from the cache
    bool resting_ = false;
    bool blockDevices_ = false;
};

}  // namespace morvex
