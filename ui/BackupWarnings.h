#pragma once
// What the window warns of when it starts: scheduled backups that went wrong since it last
// told of them, and stored jobs whose scheduled backups are overdue. Nobody reads the
// journal a timer's backup writes to; the person opens the window.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/JobStates.h"

class BackupWarnings {
public:
    // The warnings for the jobs named `storedJobs`, from the state file and the user's timers.
    static BackupWarnings read(const std::vector<std::string>& storedJobs);

    // Whether the job's scheduled backups are overdue, its last backup being `last`.
    static bool overdue(const std::string& job, const morvex::settings::LastBackup* last);

    bool empty() const { return troubles_.empty() && overdue_.empty(); }
    std::string text() const;

    // Takes the scheduled backups told out of the state file, so that each is told once; one
    // written since by another run stays. Gives why the file could not be written.
    std::optional<std::string> forgetTold() const;

private:
    std::vector<std::pair<std::string, morvex::settings::ScheduledTrouble>> troubles_;
    std::vector<std::pair<std::string, std::optional<morvex::settings::LastBackup>>> overdue_;
};
