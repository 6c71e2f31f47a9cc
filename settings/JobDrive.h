#pragma once
// A stored job's backups keep to one drive. Before a pass, the drive its target lies on now
// is held against the one of the job's last backup; after a backup, its end, counts and
// drive are recorded. A first backup records without asking. The front ends word what this
// finds and ask the person.

#include <optional>
#include <string>

#include "engine/pass/PassCounts.h"
#include "engine/platform/Drive.h"
#include "settings/JobStates.h"

namespace morvex::settings {

class JobDrive {
public:
    // Reads the state file and finds the drive of `target`. A target whose drive can't be
    // told (it does not exist, say) is left to the pass, which fails on it without writing.
    JobDrive(std::string job, const std::string& target);

    // The drive of the job's last backup, as shown, when the target now lies on another.
    std::optional<std::string> movedFrom() const;
    // The drive the target lies on now, as shown.
    std::string nowShown() const { return drive_ ? drive_->shown : std::string(); }
    // Why the state file could not be read whole; it then counts as no record.
    const std::optional<std::string>& problem() const { return states_.problem; }

    // The person takes the drive the target lies on now for the job: its last backup's
    // record names this drive from now on. Gives why the state file could not be written.
    std::optional<std::string> takeNewDrive();

    // Records the backup's end, counts and drive; gives why the state file could not be
    // written, if it could not.
    std::optional<std::string> recordBackup(BackupEnd end, const PassCounts& counts);

    const std::string& job() const { return job_; }
    // The job's own options, as the state file held them when read.
    JobOptions options() const { return states_.states.options(job_); }

private:
    // Rewrites the job's record with `change`, the file read again first.
    template <class Change>
    std::optional<std::string> rewrite(Change change);

    std::string job_;
    std::optional<platform::Drive> drive_;
    JobStatesRead states_;
};

}  // namespace morvex::settings
