/*
 * Breaks seconds since the epoch into local calendar fields with localtime_r, which fills the
 * caller's own buffer instead of a shared one.
 */
#include <ctime>

#include "engine/platform/LocalTime.h"

namespace morvex::platform {

CalendarTime localCalendar(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    ::localtime_r(&t, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace morvex::platform
