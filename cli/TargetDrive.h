#pragma once
// A pass of a stored job from the command line keeps to the drive of the job's last backup:
// on another drive it is refused before it writes anything, unless --new-target takes the
// new drive.

#include <iosfwd>

#include "engine/MorvexError.h"
#include "engine/pass/PassCounts.h"
#include "engine/pass/PassSummary.h"
#include "settings/JobDrive.h"

namespace morvex::cli {

// A pass refused because its target lies on another drive than at the job's last backup.
class DriveRefused : public MorvexError {
public:
    using MorvexError::MorvexError;
};

class TargetDrive {
public:
    // Raises DriveRefused naming the job and both drives when the target lies elsewhere than
    // at the job's last backup and `takeNewDrive` is false. A state file that can't be read
    // is told on `err`, and counts as no record.
    TargetDrive(std::string job, const std::string& target, bool takeNewDrive, std::ostream& err);

    // Records the backup's end, counts and drive for the job; a state file that can't be
    // written is told on `err`.
    void recordBackup(const PassSummary& summary, const PassCounts& counts);
    // The job's own options, as the state file held them.
    settings::JobOptions options() const { return drive_.options(); }

private:
    settings::JobDrive drive_;
    std::ostream& err_;
};

}  // namespace morvex::cli
