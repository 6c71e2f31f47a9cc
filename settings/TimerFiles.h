#pragma once
// The systemd user timers morvex-cli writes to back up a stored job every day, as files:
// where they live, which job a file is for, at what time it runs, whether it is switched
// on. A job name may hold any byte, so it goes into a unit's file name escaped as
// systemd-escape does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/JobStates.h"

namespace morvex::settings {

// The unit name part for `jobName`, as `systemd-escape` writes it.
std::string escapeUnitNamePart(std::string_view jobName);

// The job name of a unit name part, or nothing when it is not one escapeUnitNamePart wrote.
std::optional<std::string> unescapeUnitNamePart(std::string_view part);

// "morvex-backup-<escaped job name>"; units are this plus ".timer" and ".service".
std::string unitStem(std::string_view jobName);

// The job name of a timer file name written for it, or nothing for any other file name.
std::optional<std::string> jobOfTimerFile(std::string_view fileName);

// The longest unit name systemd accepts.
inline constexpr std::size_t kUnitNameMax = 255;

// The timer's calendar line for a daily time HH:MM, without its line break.
std::string dailyCalendarLine(const std::string& dailyTime);

// The HH:MM of a timer unit's text as written with dailyCalendarLine, or nothing.
std::optional<std::string> dailyTimeOfTimer(std::string_view timerText);

// Where systemd looks for a user's own units. Raises MorvexError when neither
// XDG_CONFIG_HOME nor HOME names a folder.
std::string userUnitFolder();

struct ScheduledJob {
    std::string job;
    std::optional<std::string> dailyTime;  // HH:MM; nothing when the file does not say
    bool enabled = false;                  // linked into timers.target.wants
    std::int64_t writtenAt = 0;            // the timer file's time, seconds since 1970
};

// The timers written for jobs in `folder` (userUnitFolder), by job name; none where there
// is no such folder.
std::vector<ScheduledJob> readScheduledJobs(const std::string& folder);
// The same for the user's unit folder; none where no folder is named (on Windows, say).
std::vector<ScheduledJob> readUserScheduledJobs();
// A job switched on for every day whose last backup that got through (or, never backed up,
// whose timer) is older than two days: its backups have stopped without anyone noticing.
bool isOverdue(const ScheduledJob& scheduled, const LastBackup* last, std::int64_t now);
// The same, now, for `job` among `scheduled`, its last backup being `last`; a job without a
// timer never is.
bool isOverdue(const std::vector<ScheduledJob>& scheduled, const std::string& job,
               const LastBackup* last);

}  // namespace morvex::settings
