#pragma once
// Times as the clock on the wall shows them, in the system's time zone.

#include <cstdint>
#include <optional>

namespace morvex::platform {

struct CalendarTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// The local time of `seconds` since the epoch.
CalendarTime localCalendar(std::int64_t seconds);

// The seconds since the epoch of a local time; nothing when the system can't tell them.
std::optional<std::int64_t> fromLocalCalendar(const CalendarTime& time);

}  // namespace morvex::platform
