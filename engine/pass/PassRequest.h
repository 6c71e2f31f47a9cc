#pragma once
// What a front end asks of one pass, and all the pass is given: the two folders, the
// exception masks and the options, carried unchanged from the front end down to the copy.

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "engine/filter/ExceptionFilter.h"

namespace morvex {

enum class PassKind { Check, Backup };

// How long a backup keeps the files it replaced, unless asked otherwise.
inline constexpr int kDefaultKeepVersionsDays = 30;

// The walk, and beside it a pool of one thread for each core that looks ahead, copies and
// reads ahead: on two cores a third one only adds hand-overs (a check of 50,000 files takes
// 10% longer with it). An unknown count (0) stands for two cores; a large machine gets no
// more than eight threads beside one walk.
inline unsigned defaultPassThreads() {
    return std::clamp(std::thread::hardware_concurrency() + 1, 3u, 9u);
}

struct PassOptions {
    PassKind kind = PassKind::Check;
    // "Ausnahmen ausschließen": off, every entry passes and no mask is compiled.
    bool masksOn = true;
    // How many threads do the pass's file-system work, the walk's own included; 1 keeps it
    // all on the thread that runs the pass. Results, their order and every failure are the
    // same with any number.
    unsigned threads = defaultPassThreads();
    // A backup reads each of its copies back from the disk once flushed, and compares it
    // with its source.
    bool verify = false;
    // A check reads the files whose times are equal on both sides and compares them.
    bool contents = false;
    // A backup keeps each file it replaces for this many days, in the target's versions
    // folder; 0 replaces without keeping and removes no version kept before.
    int keepVersionsDays = kDefaultKeepVersionsDays;
    // Once set (by a signal handler, or the window), the copy in hand is abandoned and leaves
    // nothing, what was written is flushed, and the pass ends stopped.
    const std::atomic<bool>* stop = nullptr;
};

struct PassRequest {
    std::string source;  // the folders as the front end shows them; links on the way followed
    std::string target;
    ExceptionList masks;
    PassOptions options;
};

}  // namespace morvex
