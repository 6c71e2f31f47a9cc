#pragma once
// morvex-cli's answer to Ctrl-C (SIGINT) and a scheduler's stop (SIGTERM): the handler only
// sets a flag, which a pass looks at between entries and inside long copies; the pass then
// ends cleanly, and a second signal ends the program at once. On Windows Ctrl-C and
// Ctrl-Break count as SIGINT, closing the console or ending the session as SIGTERM.

#include <atomic>

namespace morvex::platform {

void stopOnSignals();

// Set once SIGINT or SIGTERM has come.
const std::atomic<bool>& stopRequested();

// 128 and the number of the signal that came (130 for SIGINT, 143 for SIGTERM), as a shell
// reports a program that a signal ended.
int stopExitStatus();

}  // namespace morvex::platform
