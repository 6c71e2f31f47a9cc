#pragma once
// What a pass found for one file. The code decides by the kind; the words a person reads
// for it are the front ends'.

namespace morvex {

enum class ResultKind {
    New,        // not in the target yet
    Newer,      // the source is later than the target copy
    Different,  // the target copy is later than the source (check pass only)
    Contents,   // equal times, other contents (a check by contents only)
};

}  // namespace morvex
