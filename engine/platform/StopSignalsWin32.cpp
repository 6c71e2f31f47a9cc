#include <windows.h>

#include <atomic>

#include "engine/platform/StopSignals.h"

namespace morvex::platform {

namespace {

std::atomic<bool> requested{false};
std::atomic<int> received{0};

// The console calls this on a thread of its own; the first event only sets the flag, a
// second one is left to the system, which ends the program.
BOOL WINAPI onConsoleEvent(DWORD event) {
    if (requested.load()) return FALSE;
    received.store(event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? 2 : 15);
    requested.store(true);
    return TRUE;
}

}  // namespace

void stopOnSignals() {
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

const std::atomic<bool>& stopRequested() {
    return requested;
}

int stopExitStatus() {
    return 128 + received.load();
}

}  // namespace morvex::platform
