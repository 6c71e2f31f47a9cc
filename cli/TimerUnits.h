#pragma once
// The systemd user units that run a stored job's backup every day: their file names and
// texts. A job name may hold any byte, so it is escaped wherever it goes: in file names as
// systemd-escape does, in ExecStart and Environment as a quoted word whose escapes systemd
// undoes, so no name can add a directive, a line or another argument.

#include <optional>
#include <string>
#include <string_view>

namespace morvex::cli {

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

struct TimerJob {
    std::string jobName;
    std::string dailyTime;       // HH:MM
    std::string program;         // morvex-cli's full path
    std::string settingsFolder;  // passed as MORVEX_CONFIG_DIR
};

std::string serviceUnitText(const TimerJob& job);
std::string timerUnitText(const TimerJob& job);

// The HH:MM of a timer unit's text as timerUnitText wrote it, or nothing.
std::optional<std::string> dailyTimeOfTimer(std::string_view timerText);

}  // namespace morvex::cli
