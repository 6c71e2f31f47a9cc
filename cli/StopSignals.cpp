#include "cli/StopSignals.h"

#include <signal.h>

namespace morvex::cli {

namespace {

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

std::atomic<bool> requested{false};
std::atomic<int> received{0};

extern "C" void onStopSignal(int signal) {
    received.store(signal);
    requested.store(true);
}

}  // namespace

void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART, so that a waiting call returns and the flag is seen at once;
    // SA_RESETHAND, so that a second Ctrl-C is not ignored.
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

const std::atomic<bool>& stopRequested() {
    return requested;
}

int stopExitStatus() {
    return 128 + received.load();
}

}  // namespace morvex::cli
