#include "engine/pass/PassReport.h"

#include <utility>

namespace morvex {

namespace {

// Often enough for a window to look alive, rarely enough to cost nothing; the clock is
// looked at only every so many entries, the first included.
constexpr auto kRefreshInterval = std::chrono::milliseconds(50);
constexpr std::uint64_t kEntriesPerClockLook = 16;

}  // namespace

void PassReport::step() {
    progress_.step();
    ++summary_.entriesWalked;
    listener_.progressChanged(progress_.position());
    if (summary_.entriesWalked % kEntriesPerClockLook == 1) refreshWhenDue();
}

void PassReport::result(ResultKind kind, std::string_view folder, std::string_view name) {
    listener_.resultAdded({kind, folder, name});
}

void PassReport::fileCopied(const std::string& target, std::uint64_t bytes) {
    ++summary_.filesCopied;
    summary_.bytesCopied += bytes;
    listener_.fileCopied(target, bytes);
}

void PassReport::copyAdvanced(std::uint64_t bytesSoFar) {
    listener_.copyAdvanced(bytesSoFar);
    refreshWhenDue();
}

// A copy of a gigabyte takes seconds to read back: each one is a moment to show how far, and
// the start is shown at once.
void PassReport::verifyingCopies(std::uint64_t verified, std::uint64_t copies) {
    listener_.verifyingCopies(verified, copies);
    if (verified > 0) return refreshWhenDue();
    lastRefresh_ = std::chrono::steady_clock::now();
    listener_.refresh();
}

void PassReport::failure(std::string path, FailureKind kind, const platform::SysError& error) {
    summary_.failures.push_back(failureOf(std::move(path), kind, error));
    listener_.failureAdded(summary_.failures.back());
}

void PassReport::refreshWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRefresh_ >= kRefreshInterval) {
        lastRefresh_ = now;
        listener_.refresh();
    }
}

}  // namespace morvex
