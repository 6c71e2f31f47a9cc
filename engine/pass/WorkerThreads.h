#pragma once
// The few threads that one part of a pass keeps at work beside the walk. The owner ends them
// with end(). A thread the system refuses to start is noted, and the pass that asked for it
// ends with a failure before it walks: one part short of its threads would wait forever for
// work no one does, or do it with fewer than asked without a word.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace morvex {

class WorkerThreads {
public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() { join(); }

    // Starts `count` threads, each running `work`, until the system refuses one.
    void start(unsigned count, const std::function<void()>& work) {
        threads_.reserve(count);
        try {
            for (unsigned i = 0; i < count; ++i) threads_.emplace_back(work);
        } catch (const std::system_error& refused) {
            startError_ = refused.code().value();
        }
    }

    // The system's code for a thread it refused to start; 0 when all started.
    int startError() const { return startError_; }

    // Sets the owner's `ending` under its `mutex`, wakes the threads waiting on `wake` to see
    // it, and waits until each has returned from its work.
    void end(std::mutex& mutex, bool& ending, std::condition_variable& wake) {
        {
            std::lock_guard lock(mutex);
            ending = true;
        }
        wake.notify_all();
        join();
    }

    bool empty() const { return threads_.empty(); }

private:
    // Waits until every thread has returned from its work.
    void join() {
        for (auto& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }

    std::vector<std::thread> threads_;
    int startError_ = 0;
};

}  // namespace morvex
