#pragma once
// The few threads that one part of a pass keeps at work beside the walk. A system that gives
// fewer threads than asked leaves more of that work to the walk; with none, the walk does it
// all itself, as it always could. The owner ends them with end().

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

    // Starts up to `count` threads, each running `work`.
    void start(unsigned count, const std::function<void()>& work) {
        threads_.reserve(count);
        try {
            for (unsigned i = 0; i < count; ++i) threads_.emplace_back(work);
        } catch (const std::system_error&) {
        }
    }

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
};

}  // namespace morvex
