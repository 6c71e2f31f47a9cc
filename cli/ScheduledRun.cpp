/*
 * Turns the end of a timer's backup into a stored trouble, or clears the stored one. ended and
 * didNotRun both go through keep, which changes the job's state and then shows the notice. A
 * failure reported by either step is told on err_ and does not hold up the other.
 */
#include "cli/ScheduledRun.h"

#include <ostream>
#include <utility>

#include "engine/platform/DesktopNotice.h"
#include "words/JobWords.h"

namespace morvex::cli {

ScheduledRun::ScheduledRun(std::string job, std::ostream& err) : job_(std::move(job)), err_(err) {}

void ScheduledRun::ended(const PassSummary& summary) {
    // Looked at before the failures: a stopped pass with none would otherwise pass for a success
    // and clear the trouble of an earlier run.
    if (summary.stopped) return;
    if (summary.failures.empty()) {
        keep(std::nullopt);
        return;
    }
    keep(settings::ScheduledTrouble{settings::secondsNow(), settings::ScheduledEnd::Failures,
                                    firstFailuresText(summary.failures)});
}

void ScheduledRun::didNotRun(settings::ScheduledEnd end, const std::string& why) {
    keep(settings::ScheduledTrouble{settings::secondsNow(), end, why});
}

// The record first: it stays for the window also where no desktop could be told.
void ScheduledRun::keep(std::optional<settings::ScheduledTrouble> trouble) {
    const auto unwritten = settings::changeJobStates(
        [&](settings::JobStates& states) { states.setTrouble(job_, trouble); });
    if (unwritten) err_ << "morvex-cli: " << *unwritten << '\n';
    // nullopt has just cleared the record, so there is nothing to show.
    if (!trouble) return;
    const auto untold =
        platform::showDesktopNotice(scheduledTroubleTitle(job_, *trouble), trouble->what);
    if (untold) {
        err_ << "morvex-cli: Keine Desktop-Benachrichtigung: " << untold->reason();
        if (!untold->path.empty()) err_ << " (" << untold->path << ')';
        err_ << '\n';
    }
}

}  // namespace morvex::cli
