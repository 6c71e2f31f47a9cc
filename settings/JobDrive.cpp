/*
 * Answers from the state file and the target's drive as both stood at construction; the two
 * writing calls go through rewrite, which changes a freshly read record and leaves states_ as it
 * was, so movedFrom still gives its old answer after takeNewDrive.
 */
#include "settings/JobDrive.h"

#include <utility>

namespace morvex::settings {

JobDrive::JobDrive(std::string job, const std::string& target)
    : job_(std::move(job)), states_(readJobStates()) {
    if (auto drive = platform::driveOf(target)) drive_ = std::move(*drive);
}

std::optional<std::string> JobDrive::movedFrom() const {
    const LastBackup* last = states_.states.find(job_);
    if (!drive_ || !last || last->driveId == drive_->id) return std::nullopt;
    return last->driveShown;
}

template <class Change>
std::optional<std::string> JobDrive::rewrite(Change change) {
    if (!drive_) return std::nullopt;
    return changeJobStates([&](JobStates& states) {
        const LastBackup* last = states.find(job_);
        // A job without a record starts from an empty one; otherwise the old end, time and counts
        // carry over, which is why takeNewDrive can pass a change that does nothing.
        LastBackup backup = last ? *last : LastBackup{};
        change(backup);
        backup.driveId = drive_->id;
        backup.driveShown = drive_->shown;
        states.set(job_, std::move(backup));
    });
}

std::optional<std::string> JobDrive::takeNewDrive() {
    if (!movedFrom()) return std::nullopt;
    return rewrite([](LastBackup&) {});
}

std::optional<std::string> JobDrive::recordBackup(BackupEnd end, const PassCounts& counts) {
    return rewrite([&](LastBackup& backup) {
        backup.endedAt = secondsNow();
        backup.end = end;
        backup.counts = counts;
    });
}

}  // namespace morvex::settings
