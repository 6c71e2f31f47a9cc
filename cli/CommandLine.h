#pragma once
// What a morvex-cli command line asks for, parsed and checked before anything is read.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvex::cli {

enum class Command { Help, Version, Check, Backup, Jobs, List, Match, Schedule, Options };

// What `schedule` does: write a job's timer, remove it, or show the timers written.
enum class ScheduleAction { Add, Remove, List };

struct CommandLine {
    Command command = Command::Help;
    std::vector<std::string> operands;          // folders, or the mask and the names
    std::optional<std::string> job;             // --job NAME
    std::optional<std::string> exceptionsFile;  // --exceptions FILE
    bool noExceptions = false;                  // --no-exceptions
    bool nullEnded = false;                     // -z, --null: fields ended by NUL
    bool gentle = false;                        // --gentle: at the lowest priority
    bool longList = false;                      // jobs --long: with the last backup of each
    bool newTarget = false;                     // --new-target: the job's target drive changed
    bool verify = false;                        // backup --verify: every copy read back
    bool contents = false;                      // check --contents: equal files read too
    bool scheduled = false;                     // backup --scheduled: run by a timer
    std::optional<bool> setVerify;              // options --verify or --no-verify
    std::optional<int> keepVersions;            // --keep-versions DAYS: backup, or a job's own
    std::optional<ScheduleAction> schedule;     // --daily, --remove, --list
    std::string dailyTime;                      // --daily H:MM or HH:MM, kept as HH:MM
};

// A command line that does not fit; its message is shown with a pointer to --help.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `args` without the program name.
CommandLine parseCommandLine(std::span<const std::string> args);

extern const char* const kUsage;

}  // namespace morvex::cli
