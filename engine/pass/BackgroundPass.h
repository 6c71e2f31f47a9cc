#pragma once
// One pass on a thread of its own, beside a window that stays the person's: what the pass
// tells is gathered under a lock, and the window takes it at its own pace whenever it is
// told that news waits. The pass works on its own copy of the request, so the front end's
// workspace is never touched by two threads.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/pass/PassCounts.h"
#include "engine/pass/PassListener.h"
#include "engine/pass/PassRequest.h"
#include "engine/pass/Results.h"

namespace morvex {

class BackgroundPass : private PassListener {
public:
    // How far a verified backup is in reading its copies back.
    struct Verifying {
        std::uint64_t verified = 0;
        std::uint64_t copies = 0;
    };

    // What the pass told since the news was last taken.
    struct News {
        bool cleared = false;                // the pass emptied the results: it has begun
        std::optional<PassStatus> status;    // the last status told
        std::optional<int> progress;         // the last position told
        Results rows;                        // the results found since, in order
        FailureList failures;                // the failures met since, in order
        PassCounts counts;                   // everything counted from the start of the pass
        std::string folder;                  // the source folder being walked
        VersionCounts versions;              // what a backup kept and removed, once ended
        std::optional<Verifying> verifying;  // from the walk's end: the copies read back
        bool ended = false;                  // the pass has returned; nothing more comes
        std::exception_ptr error;            // what ended it, when an error did
    };

    // Starts the pass. `newsWaits` runs on the pass's thread when there is news and the last
    // was taken, and once more at the end; it must only hand the word on to the window.
    // A thread the system refuses raises std::system_error, and no pass runs.
    BackgroundPass(PassRequest request, std::function<void()> newsWaits);
    // Stops the pass and waits for its end.
    ~BackgroundPass();
    BackgroundPass(const BackgroundPass&) = delete;
    BackgroundPass& operator=(const BackgroundPass&) = delete;

    // The copy in hand is dropped, what was written is flushed, and the pass ends stopped.
    void stop() { stop_ = true; }
    News take();
    // Waits until the pass has returned; its news stays to be taken.
    void wait();

private:
    void run();
    void tell();

    void statusChanged(PassStatus status) override;
    void progressChanged(int position) override;
    void resultsCleared() override;
    void resultAdded(const ResultRow& row) override;
    void fileCopied(const std::string& target, std::uint64_t bytes) override;
    void copyAdvanced(std::uint64_t bytesSoFar) override;
    void failureAdded(const Failure& failure) override;
    void walkingIn(const std::string& source) override;
    void verifyingCopies(std::uint64_t verified, std::uint64_t copies) override;
    void refresh() override;

    PassRequest request_;
    std::function<void()> newsWaits_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    News news_;                      // guarded by mutex_
    std::uint64_t bytesCopied_ = 0;  // guarded by mutex_: the copies made whole
    bool told_ = false;              // guarded by mutex_: news waits, the window knows it
    std::thread thread_;
};

}  // namespace morvex
