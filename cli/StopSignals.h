#pragma once
// morvex-cli's answer to Ctrl-C (SIGINT) and a scheduler's stop (SIGTERM): the handler only
// sets a flag, which a pass looks at between entries and inside long copies; the pass then
// ends cleanly, and a second signal ends the program at once.

#include <atomic>

namespace morvex::cli {

void stopOnSignals();

// Set once SIGINT or SIGTERM has come.
const std::atomic<bool>& stopRequested();

// 128 and the number of the signal that came (130 for SIGINT, 143 for SIGTERM), as a shell
// reports a program that a signal ended.
int stopExitStatus();

}  // namespace morvex::cli
