/*
 * Writes a run's start as a local-time folder name and reads it back. Reading checks the shape
 * first, then turns the six numbers into a time, and last formats that time again to compare it
 * with the name.
 */
#include "engine/pass/VersionNames.h"

#include <cstdio>

#include "engine/platform/LocalTime.h"

namespace morvex {

std::string runFolderName(std::int64_t seconds) {
    const auto t = platform::localCalendar(seconds);
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d %02d.%02d.%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return name;
}

namespace {

constexpr std::string_view kPattern = "dddd-dd-dd dd.dd.dd";

// Takes digits the caller has already checked; four at most, so the value can't overflow.
int number(std::string_view name, std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (name[i] - '0');
    return value;
}

}  // namespace

std::optional<std::int64_t> runFolderTime(std::string_view name) {
    if (name.size() != kPattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        // A 'd' takes one ASCII digit, any other character only itself: "2026-03-29 14:05:09"
        // fails at index 13, where a dot belongs.
        if (kPattern[i] == 'd' ? !digit : name[i] != kPattern[i]) return std::nullopt;
    }
    const platform::CalendarTime time{number(name, 0, 4),  number(name, 5, 2),
                                      number(name, 8, 2),  number(name, 11, 2),
                                      number(name, 14, 2), number(name, 17, 2)};
    const auto seconds = platform::fromLocalCalendar(time);
    // Only a name morvex itself would write for that time: no 31st of February, no hour
    // that daylight saving time skips.
    if (!seconds || runFolderName(*seconds) != name) return std::nullopt;
    return seconds;
}

}  // namespace morvex
