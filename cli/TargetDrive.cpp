/*
 * Checks a job's target drive on construction and records the backup's end afterwards. A refused
 * drive raises in the constructor, so the object must be built before the pass writes to the
 * target.
 */
#include "cli/TargetDrive.h"

#include <ostream>
#include <utility>

#include "words/JobWords.h"

namespace morvex::cli {

TargetDrive::TargetDrive(std::string job, const std::string& target, bool takeNewDrive,
                         std::ostream& err)
    : drive_(std::move(job), target), err_(err) {
    if (drive_.problem()) err_ << "morvex-cli: " << *drive_.problem() << '\n';
    const auto movedFrom = drive_.movedFrom();
    if (!movedFrom) return;
    if (takeNewDrive) {
        // A failure to take the new drive is told but does not refuse the backup.
        if (const auto failed = drive_.takeNewDrive()) err_ << "morvex-cli: " << *failed << '\n';
        return;
    }
    throw DriveRefused(targetDriveChangedText(drive_.job(), *movedFrom, drive_.nowShown()) +
                       "\nMit --new-target wird das neue Laufwerk übernommen.");
}

void TargetDrive::recordBackup(const PassSummary& summary, const PassCounts& counts) {
    // stopped outranks failures: a pass stopped after 3 failures is recorded as Stopped, and Done
    // needs neither.
    const auto end = summary.stopped            ? settings::BackupEnd::Stopped
                     : summary.failures.empty() ? settings::BackupEnd::Done
                                                : settings::BackupEnd::Failures;
    if (const auto failed = drive_.recordBackup(end, counts))
        err_ << "morvex-cli: " << *failed << '\n';
}

}  // namespace morvex::cli
