/*
 * Answers Notify calls on the session bus from a worker thread and keeps what each one said. The
 * constructor connects, registers the method and claims the name before it starts the thread; if a
 * step fails it sets failure_ and no thread runs. From then until the join, the bus handle belongs
 * to the worker, and the mutex guards only the list that notices() copies.
 */
#include "NoticeRecorder.h"

#include <cstring>

namespace morvex::test {

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";

// The hints' "urgency" byte, or -1.
int readUrgency(sd_bus_message* call) {
    int urgency = -1;
    if (sd_bus_message_enter_container(call, 'a', "{sv}") < 0) return urgency;
    while (sd_bus_message_enter_container(call, 'e', "sv") > 0) {
        const char* key = nullptr;
        sd_bus_message_read(call, "s", &key);
        std::uint8_t value = 0;
        // An urgency that is not a byte fails this read and falls to the skip, leaving -1. Each
        // entry must be used up before its container can be left.
        if (std::strcmp(key, "urgency") == 0 && sd_bus_message_read(call, "v", "y", &value) > 0) {
            urgency = value;
        } else {
            sd_bus_message_skip(call, "v");
        }
        sd_bus_message_exit_container(call);
    }
    sd_bus_message_exit_container(call);
    return urgency;
}

}  // namespace

NoticeRecorder::NoticeRecorder() {
    // Static because sd-bus keeps the pointer to the table instead of copying it.
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &NoticeRecorder::onNotify, 0),
        SD_BUS_VTABLE_END,
    };
    if (sd_bus_open_user(&bus_) < 0) {
        failure_ = "no session bus (run under dbus-run-session)";
        return;
    }
    if (sd_bus_add_object_vtable(bus_, &slot_, "/org/freedesktop/Notifications", kService, vtable,
                                 this) < 0 ||
        sd_bus_request_name(bus_, kService, 0) < 0) {
        failure_ = "the notification service's name is taken";
        return;
    }
    thread_ = std::thread([this] { answer(); });
}

NoticeRecorder::~NoticeRecorder() {
    ending_ = true;
    if (thread_.joinable()) thread_.join();
    sd_bus_slot_unref(slot_);
    sd_bus_flush_close_unref(bus_);
}

std::vector<RecordedNotice> NoticeRecorder::notices() const {
    const std::lock_guard lock(mutex_);
    return notices_;
}

void NoticeRecorder::answer() {
    while (!ending_) {
        // A positive result means there may be more queued, so the queue is drained before
        // waiting. The wait ends after 0.1 s at the latest, which bounds how long the destructor's
        // join takes.
        if (sd_bus_process(bus_, nullptr) > 0) continue;
        sd_bus_wait(bus_, 100'000);
    }
}

int NoticeRecorder::onNotify(sd_bus_message* call, void* self, sd_bus_error*) {
    auto& recorder = *static_cast<NoticeRecorder*>(self);
    const char *app = nullptr, *icon = nullptr, *title = nullptr, *body = nullptr;
    std::uint32_t replaces = 0;
    sd_bus_message_read(call, "susss", &app, &replaces, &icon, &title, &body);
    RecordedNotice notice{app, title, body};
    // Arguments can only be read in order, so the actions are passed over to reach the hints.
    sd_bus_message_skip(call, "as");
    notice.urgency = readUrgency(call);
    std::uint32_t id = 0;
    {
        const std::lock_guard lock(recorder.mutex_);
        recorder.notices_.push_back(std::move(notice));
        // The size after the push serves as the id, so the first notice gets 1. The reply goes out
        // after recording: a caller that has its answer finds the notice in notices().
        id = static_cast<std::uint32_t>(recorder.notices_.size());
    }
    return sd_bus_reply_method_return(call, "u", id);
}

}  // namespace morvex::test
