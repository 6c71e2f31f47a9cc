#pragma once
// A stand-in for the desktop's notification service: it takes the service's name on the
// session bus (a private one, from dbus-run-session) and records every Notify call.

#include <systemd/sd-bus.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace morvex::test {

struct RecordedNotice {
    std::string app, title, body;
    int urgency = -1;
};

class NoticeRecorder {
public:
    NoticeRecorder();
    ~NoticeRecorder();
    NoticeRecorder(const NoticeRecorder&) = delete;
    NoticeRecorder& operator=(const NoticeRecorder&) = delete;

    // Why the service could not be stood in for; empty when it answers.
    const std::string& failure() const { return failure_; }
    std::vector<RecordedNotice> notices() const;

private:
    static int onNotify(sd_bus_message* call, void* self, sd_bus_error* error);
    void answer();

    sd_bus* bus_ = nullptr;
    sd_bus_slot* slot_ = nullptr;
    std::string failure_;
    std::atomic<bool> ending_{false};
    mutable std::mutex mutex_;
    std::vector<RecordedNotice> notices_;
    std::thread thread_;
};

}  // namespace morvex::test
