#include "cli/TargetDrive.h"

#include <chrono>
#include <ostream>
#include <utility>

#include "engine/MorvexError.h"
#include "settings/JobStates.h"
#include "words/DriveWords.h"

namespace morvex::cli {

// A target whose drive can't be told (it does not exist, say) is left to the pass, which
// fails on it without writing.
TargetDrive::TargetDrive(std::string job, const std::string& target, bool takeNewDrive,
                         std::ostream& err)
    : job_(std::move(job)), err_(err) {
    if (auto drive = platform::driveOf(target)) drive_ = std::move(*drive);
    if (!drive_ || takeNewDrive) return;
    const auto read = settings::readJobStates();
    if (read.problem) err_ << "morvex-cli: " << *read.problem << '\n';
    const settings::LastBackup* last = read.states.find(job_);
    if (!last || last->driveId == drive_->id) return;
    throw MorvexError(targetDriveChangedText(job_, last->driveShown, drive_->shown) +
                      "\nMit --new-target wird das neue Laufwerk übernommen.");
}

void TargetDrive::recordBackup(const PassSummary& summary, const PassCounts& counts) {
    if (!drive_) return;
    auto read = settings::readJobStates();
    if (!read.read) {
        err_ << "morvex-cli: " << *read.problem << '\n';
        return;
    }
    settings::LastBackup backup{drive_->id, drive_->shown};
    backup.endedAt = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    backup.end = summary.stopped            ? settings::BackupEnd::Stopped
                 : summary.failures.empty() ? settings::BackupEnd::Done
                                            : settings::BackupEnd::Failures;
    backup.counts = counts;
    read.states.set(job_, std::move(backup));
    if (const auto failed = settings::writeJobStates(read.states))
        err_ << "morvex-cli: " << *failed << '\n';
}

}  // namespace morvex::cli
