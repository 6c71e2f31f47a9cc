#pragma once
// A stored job's backups stay on one drive: a pass whose target now lies on another drive
// than at the job's last backup is refused before it writes anything, unless the person
// takes the new drive; each backup's end is recorded with the drive it went to.

#include <iosfwd>
#include <optional>
#include <string>

#include "engine/pass/PassCounts.h"
#include "engine/pass/PassSummary.h"
#include "engine/platform/Drive.h"

namespace morvex::cli {

class TargetDrive {
public:
    // Raises MorvexError naming the job and both drives when the target lies elsewhere than
    // at the job's last backup and `takeNewDrive` is false. A state file that can't be read
    // is told on `err`, and counts as no record.
    TargetDrive(std::string job, const std::string& target, bool takeNewDrive, std::ostream& err);

    // Records the backup's end, counts and drive for the job; a state file that can't be
    // written is told on `err`.
    void recordBackup(const PassSummary& summary, const PassCounts& counts);

private:
    std::string job_;
    std::optional<platform::Drive> drive_;  // none when the target's drive can't be told
    std::ostream& err_;
};

}  // namespace morvex::cli
