/*
 * Carries out the parsed commands and returns the exit status of each. Results go to out as
 * records, warnings go to err, and whatever keeps a command from doing its work is thrown as
 * MorvexError. Commands that use stored jobs make sure the settings are readable before they look
 * anything up. A pass settles its folders and target drive first, then fills a workspace with
 * filter and folders, runs, and finally reports and records the outcome.
 */
#include "cli/Commands.h"

#include <ostream>
#include <vector>

#include "cli/PassSetup.h"
#include "cli/Records.h"
#include "cli/ScheduledRun.h"
#include "cli/TargetDrive.h"
#include "cli/TerminalReport.h"
#include "engine/MorvexError.h"
#include "engine/filter/Mask.h"
#include "engine/pass/Passes.h"
#include "engine/platform/Console.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Process.h"
#include "engine/platform/StopSignals.h"
#include "settings/JobStates.h"
#include "settings/JobStore.h"
#include "settings/TimerFiles.h"
#include "words/JobWords.h"
#include "words/PassWords.h"

namespace morvex::cli {

namespace {

// When the job was last backed up, how that ended, and whether its timer's backups are
// overdue.
struct LastBackupFields {
    // Each is empty when there is nothing to say, so a long record always has the same seven
    // fields.
    std::string endedAt, end, overdue;
};

LastBackupFields lastBackupFields(const std::string& job, const settings::JobStates& states,
                                  const std::vector<settings::ScheduledJob>& scheduled) {
    // Null when no last backup is known for the job. The overdue test gets the pointer as it is,
    // so a job can be judged without one.
    const settings::LastBackup* last = states.find(job);
    const bool overdue = settings::isOverdue(scheduled, job, last);
    return {last ? sortableTime(last->endedAt) : "", last ? backupEndText(*last) : "",
            overdue ? kOverdue : ""};
}

}  // namespace

int runJobs(const CommandLine& line, std::ostream& out, std::ostream& err) {
    RecordWriter records(out, line.nullEnded);
    const settings::JobStore store = settings::settingsJobStore();
    store.requireReadable();
    // The states and timers are read only for --long; the short list depends on the job settings
    // alone. A problem with the states is printed as a warning and the list goes on with what was
    // read.
    const auto states = line.longList ? settings::readJobStates() : settings::JobStatesRead{};
    if (states.problem) err << "morvex-cli: " << *states.problem << '\n';
    const auto scheduled =
        line.longList ? settings::readUserScheduledJobs() : std::vector<settings::ScheduledJob>{};
    for (int slot = 0; slot < settings::kJobSlotCount; ++slot) {
        const std::string name = store.readJobName(slot);
        // Empty slots are skipped but keep their number: with jobs in slots 1 and 3 only, the
        // output shows 1 and 3.
        if (name.empty()) continue;
        const auto folders = store.readJobFolders(slot);
        const std::string number = std::to_string(slot);
        if (!line.longList) {
            records.write({number, name, folders.source, folders.target});
            continue;
        }
        const auto last = lastBackupFields(name, states.states, scheduled);
        records.write(
            {number, name, folders.source, folders.target, last.endedAt, last.end, last.overdue});
    }
    return kExitDone;
}

// Changes the job's options when the line names at least one, else shows them. The job must be
// stored in either case, so no options are written under a mistyped name.
int runOptions(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const settings::JobStore store = settings::settingsJobStore();
    store.requireReadable();
    const std::string& job = *line.job;
    if (!store.findJobSlot(job)) throw MorvexError("Job " + job + " ist nicht gespeichert");
    if (line.setVerify || line.keepVersions) {
        const auto failed = settings::changeJobStates([&](settings::JobStates& states) {
            // Starts from the options the job has, so that changing one leaves the other: --verify
            // alone keeps the stored number of days.
            settings::JobOptions options = states.options(job);
            if (line.setVerify) options.verify = *line.setVerify;
            if (line.keepVersions) options.keepVersionsDays = *line.keepVersions;
            states.setOptions(job, options);
        });
        if (failed) throw MorvexError(*failed);
        return kExitDone;
    }
    const auto states = settings::readJobStates();
    if (states.problem) err << "morvex-cli: " << *states.problem << '\n';
    const settings::JobOptions options = states.states.options(job);
    RecordWriter records(out, line.nullEnded);
    records.write({"verify", options.verify ? "eingeschaltet" : "ausgeschaltet"});
    // Only an unset value falls back to the default. A stored 0 is a choice of its own and is
    // shown as 0.
    records.write(
        {"versions", std::to_string(options.keepVersionsDays.value_or(kDefaultKeepVersionsDays))});
    return kExitDone;
}

int runList(const CommandLine& line, std::ostream& out) {
    Workspace workspace(platform::currentFolder());
    loadFilter(line, workspace);
    enterFolder(workspace.sourceView(), line.operands[0]);
    workspace.sourceListing().show();
    // A read error is known only once the listing has been shown. Without this test an unreadable
    // folder could pass for an empty one.
    if (const auto& why = workspace.sourceListing().readError()) {
        throw MorvexError("Ordner " + workspace.sourceListing().folder() +
                          " kann nicht gelesen werden: " + why->reason());
    }
    RecordWriter records(out, line.nullEnded);
    for (const auto& entry : workspace.filtered().entries()) records.write({entry});
    return kExitDone;
}

// The mask is compiled once for all names. The exit status does not depend on the matches; the
// answer is the 1 or 0 in front of each name.
int runMatch(const CommandLine& line, std::ostream& out) {
    const CompiledMask mask(line.operands[0]);
    RecordWriter records(out, line.nullEnded);
    for (std::size_t i = 1; i < line.operands.size(); ++i) {
        records.write({mask.matches(line.operands[i]) ? "1" : "0", line.operands[i]});
    }
    return kExitDone;
}

namespace {

struct PassFolders {
    std::string source, target;
};

PassFolders passFolders(const CommandLine& line) {
    if (!line.job) return {line.operands[0], line.operands[1]};
    const settings::JobStore store = settings::settingsJobStore();
    store.requireReadable();
    const auto slot = store.findJobSlot(*line.job);
    if (!slot) throw MorvexError("Job " + *line.job + " ist nicht gespeichert");
    auto folders = store.readJobFolders(*slot);
    // A shortened path may name a different folder that exists, so the job is refused rather than
    // run on it.
    if (folders.sourceCut || folders.targetCut) {
        throw MorvexError("Ein Ordner von Job " + *line.job +
                          " wurde beim Lesen gekürzt und wird nicht benutzt");
    }
    return {std::move(folders.source), std::move(folders.target)};
}

// A pass of a stored job keeps to the drive of the job's last backup.
std::optional<TargetDrive> targetDrive(const CommandLine& line, const std::string& target,
                                       std::ostream& err) {
    // Without a job there is no drive to keep to, no stored options and no backup to record; the
    // empty optional stands for all three in runPassOf.
    if (!line.job) return std::nullopt;
    return std::optional<TargetDrive>(std::in_place, *line.job, target, line.newTarget, err);
}

int runPassOf(const CommandLine& line, std::ostream& out, std::ostream& err,
              ScheduledRun* scheduled) {
    // Before any thread is started: each takes the priority of the one that starts it.
    if (line.gentle) {
        // A refused priority is only a warning; the pass still runs, at normal priority.
        if (const auto refused = platform::lowerPriority())
            err << "morvex-cli: Priorität nicht gesenkt: " << refused->reason() << '\n';
    }
    const auto kind = line.command == Command::Backup ? PassKind::Backup : PassKind::Check;
    const auto folders = passFolders(line);
    auto drive = targetDrive(line, folders.target, err);
    Workspace workspace(platform::currentFolder());
    loadFilter(line, workspace);
    enterFolder(workspace.sourceView(), folders.source);
    enterFolder(workspace.targetView(), folders.target);

    TerminalReport report(out, err, line.nullEnded, platform::errorsGoToTerminal());
    platform::stopOnSignals();
    PassOptions options;
    options.kind = kind;
    // The pass gets the address and not a value read now, so it can notice a signal that arrives
    // while it runs.
    options.stop = &platform::stopRequested();
    options.contents = line.contents;
    // --verify and --keep-versions say it for this backup, else the job's own options do;
    // folders given on the command line have none.
    if (kind == PassKind::Backup) {
        // Verification can be switched on by either side but not off by the command line. For the
        // days the command line wins, even with 0: --keep-versions 0 beats a stored 60, and with
        // neither the default applies.
        const settings::JobOptions stored = drive ? drive->options() : settings::JobOptions{};
        options.verify = line.verify || stored.verify;
        options.keepVersionsDays =
            line.keepVersions.value_or(stored.keepVersionsDays.value_or(kDefaultKeepVersionsDays));
    }
    const PassSummary summary = Passes::run(workspace.passRequest(options), report);
    report.finish(kind, summary);
    // Comes before the test for a stop, so an interrupted backup is recorded as well. A check
    // leaves the job's record alone.
    if (drive && kind == PassKind::Backup) drive->recordBackup(summary, report.counts());
    if (scheduled) scheduled->ended(summary);
    // Tested before the failures: a pass that was stopped and also had failures returns the status
    // for the stop.
    if (summary.stopped) return platform::stopExitStatus();
    return summary.failures.empty() ? kExitDone : kExitSomeFailed;
}

}  // namespace

int runPass(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (!line.scheduled) return runPassOf(line, out, err, nullptr);
    // Set up before anything that can fail, so that a run that never gets going can still be
    // reported. The parser guarantees the job name.
    ScheduledRun scheduled(*line.job, err);
    try {
        return runPassOf(line, out, err, &scheduled);
    } catch (const DriveRefused& e) {
        // A refused drive is kept apart from the other reasons for not running. Both handlers
        // rethrow, so the caller still sees the error.
        scheduled.didNotRun(settings::ScheduledEnd::Refused, errorMessage(e));
        throw;
    } catch (const MorvexError& e) {
        scheduled.didNotRun(settings::ScheduledEnd::NotStarted, errorMessage(e));
        throw;
    }
}

}  // namespace morvex::cli
