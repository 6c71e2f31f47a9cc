/*
 * Collects the startup warnings from the job states and the user's timers, words them, and clears
 * the told troubles from the state file. read() takes a snapshot on which text() and forgetTold()
 * both work, so forgetTold() belongs after the text has been shown.
 */
#include "ui/BackupWarnings.h"

#include "settings/TimerFiles.h"
#include "words/JobWords.h"

bool BackupWarnings::overdue(const std::string& job, const morvex::settings::LastBackup* last) {
    return morvex::settings::isOverdue(morvex::settings::readUserScheduledJobs(), job, last);
}

BackupWarnings BackupWarnings::read(const std::vector<std::string>& storedJobs) {
    using namespace morvex::settings;
    BackupWarnings warnings;
    const JobStatesRead states = readJobStates();
    for (const auto& job : states.states.troubledJobs())
        warnings.troubles_.emplace_back(job, *states.states.trouble(job));
    const auto scheduled = readUserScheduledJobs();
    for (const auto& job : storedJobs) {
        const LastBackup* last = states.states.find(job);
        if (!isOverdue(scheduled, job, last)) continue;
        warnings.overdue_.emplace_back(job, last ? std::optional(*last) : std::nullopt);
    }
    return warnings;
}

std::string BackupWarnings::text() const {
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += (text.empty() ? "" : "\n\n") + part;
    };
    for (const auto& [job, trouble] : troubles_) add(morvex::scheduledTroubleText(job, trouble));
    for (const auto& [job, last] : overdue_)
        add(morvex::overdueJobText(job, last ? &*last : nullptr));
    return text;
}

std::optional<std::string> BackupWarnings::forgetTold() const {
    // Overdue jobs leave nothing to clear; each read() works them out afresh.
    if (troubles_.empty()) return std::nullopt;
    return morvex::settings::changeJobStates([this](morvex::settings::JobStates& states) {
        for (const auto& [job, trouble] : troubles_) {
            // Another run may have changed the file since read(), so only a trouble still equal to
            // the one told is cleared.
            const auto* now = states.trouble(job);
            if (now && *now == trouble) states.setTrouble(job, std::nullopt);
        }
    });
}
