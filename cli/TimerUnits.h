#pragma once
// The texts of the systemd user units that run a stored job's backup every day (their file
// names are settings/TimerFiles'). A job name may hold any byte, so in ExecStart and
// Environment it is a quoted word whose escapes systemd undoes: no name can add a
// directive, a line or another argument.

#include <string>

namespace morvex::cli {

struct TimerJob {
    std::string jobName;
    std::string dailyTime;       // HH:MM
    std::string program;         // morvex-cli's full path
    std::string settingsFolder;  // passed as MORVEX_CONFIG_DIR
};

std::string serviceUnitText(const TimerJob& job);
std::string timerUnitText(const TimerJob& job);

}  // namespace morvex::cli
