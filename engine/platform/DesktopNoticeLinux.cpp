/*
 * Makes one blocking Notify call over a bus connection opened just for it, and turns a failure to
 * connect or to call into a SysError; the reply is dropped unread.
 */
#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>

#include "engine/platform/DesktopNotice.h"

namespace morvex::platform {

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kObject[] = "/org/freedesktop/Notifications";
constexpr std::uint8_t kCriticalUrgency = 2;

struct BusClose {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};

}  // namespace

Status showDesktopNotice(const std::string& title, const std::string& body) {
    sd_bus* opened = nullptr;
    // The session bus of DBUS_SESSION_BUS_ADDRESS, else the user's bus in XDG_RUNTIME_DIR:
    // a systemd user service has the latter.
    if (const int failed = sd_bus_open_user(&opened); failed < 0)
        return SysError("sd_bus_open_user", "", -failed);
    const std::unique_ptr<sd_bus, BusClose> bus(opened);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // In the variadic arguments below, 0 is the length of the empty actions array and 2 the number
    // of hint entries, each a key, a type and a value; these counts must match what follows them.
    sd_bus_message* reply = nullptr;
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
    const int called = sd_bus_call_method(
        bus.get(), kService, kObject, kService, "Notify", &error, &reply, "susssasa{sv}i", "morvex",
        std::uint32_t{0}, "morvex", title.c_str(), body.c_str(), 0, 2, "urgency", "y",
        kCriticalUrgency, "desktop-entry", "s", "morvex", std::int32_t{-1});
    sd_bus_message_unref(reply);
    const int code = called < 0 ? sd_bus_error_get_errno(&error) : 0;
    // Copied because sd_bus_error_free releases the string; it is null after a successful call.
    const std::string name = error.name ? error.name : "";
    sd_bus_error_free(&error);
    if (called < 0) return SysError("Notify", name, code != 0 ? code : -called);
    return std::nullopt;
}

}  // namespace morvex::platform
