#pragma once
// What a window shows of the passes: the status label, the progress bar and the results
// of the last pass. It outlives every pass; the next pass of either kind empties it.

#include "engine/pass/PassStatus.h"
#include "engine/pass/Progress.h"
#include "engine/pass/Results.h"

namespace morvex {

struct PassState {
    PassStatus status = PassStatus::Ready;
    Progress progress;
    Results results;
};

}  // namespace morvex
