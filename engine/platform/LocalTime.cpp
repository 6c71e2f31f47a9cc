/*
 * Turns a local wall-clock time into seconds since the epoch by handing its fields to mktime,
 * which works in the system's time zone.
 */
#include "engine/platform/LocalTime.h"

#include <ctime>

namespace morvex::platform {

std::optional<std::int64_t> fromLocalCalendar(const CalendarTime& time) {
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0.
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    parts.tm_isdst = -1;  // the system knows whether daylight saving time held then
    const std::time_t t = std::mktime(&parts);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

}  // namespace morvex::platform
