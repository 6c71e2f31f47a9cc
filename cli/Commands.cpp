#include "cli/Commands.h"

#include <ostream>

#include "cli/PassSetup.h"
#include "cli/Records.h"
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
#include "words/JobWords.h"

namespace morvex::cli {

namespace {

// jobs --job NAME --keep-versions DAYS: the job's own time, in the state file.
int storeKeepVersions(const settings::JobStore& store, const std::string& job, int days) {
    if (!store.findJobSlot(job)) throw MorvexError("Job " + job + " ist nicht gespeichert");
    const auto why = settings::changeJobStates([&](settings::JobStates& states) {
        auto options = states.options(job);
        options.keepVersionsDays = days;
        states.setOptions(job, options);
    });
    if (why) throw MorvexError(*why);
    return kExitDone;
}

}  // namespace

int runJobs(const CommandLine& line, std::ostream& out, std::ostream& err) {
    RecordWriter records(out, line.nullEnded);
    const settings::JobStore store = settings::settingsJobStore();
    store.requireReadable();
    if (line.job) return storeKeepVersions(store, *line.job, *line.keepVersions);
    const auto states = line.longList ? settings::readJobStates() : settings::JobStatesRead{};
    if (states.problem) err << "morvex-cli: " << *states.problem << '\n';
    for (int slot = 0; slot < settings::kJobSlotCount; ++slot) {
        const std::string name = store.readJobName(slot);
        if (name.empty()) continue;
        const auto folders = store.readJobFolders(slot);
        const std::string number = std::to_string(slot);
        if (!line.longList) {
            records.write({number, name, folders.source, folders.target});
            continue;
        }
        const settings::LastBackup* last = states.states.find(name);
        records.write({number, name, folders.source, folders.target,
                       last ? sortableTime(last->endedAt) : "", last ? backupEndText(*last) : ""});
    }
    return kExitDone;
}

int runList(const CommandLine& line, std::ostream& out) {
    Workspace workspace(platform::currentFolder());
    loadFilter(line, workspace);
    enterFolder(workspace.sourceView(), line.operands[0]);
    workspace.sourceListing().show();
    if (const auto& why = workspace.sourceListing().readError()) {
        throw MorvexError("Ordner " + workspace.sourceListing().folder() +
                          " kann nicht gelesen werden: " + why->reason());
    }
    RecordWriter records(out, line.nullEnded);
    for (const auto& entry : workspace.filtered().entries()) records.write({entry});
    return kExitDone;
}

int runMatch(const CommandLine& line, std::ostream& out) {
    const CompiledMask mask(line.operands[0]);
    RecordWriter records(out, line.nullEnded);
    for (std::size_t i = 1; i < line.operands.size(); ++i) {
        records.write({mask.matches(line.operands[i]) ? "1" : "0", line.operands[i]});
    }
    return kExitDone;
}

}  // namespace morvex::cli

namespace morvex::cli {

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
    if (folders.sourceCut || folders.targetCut) {
        throw MorvexError("Ein Ordner von Job " + *line.job +
                          " wurde beim Lesen gekürzt und wird nicht benutzt");
    }
    return {std::move(folders.source), std::move(folders.target)};
}

// The days asked for on the command line, else the stored job's own, else the default.
int keepVersionsDays(const CommandLine& line) {
    if (line.keepVersions) return *line.keepVersions;
    if (!line.job) return kDefaultKeepVersionsDays;
    const auto states = settings::readJobStates();
    return states.states.options(*line.job).keepVersionsDays.value_or(kDefaultKeepVersionsDays);
}

// A pass of a stored job keeps to the drive of the job's last backup.
std::optional<TargetDrive> targetDrive(const CommandLine& line, const std::string& target,
                                       std::ostream& err) {
    if (!line.job) return std::nullopt;
    return std::optional<TargetDrive>(std::in_place, *line.job, target, line.newTarget, err);
}

}  // namespace

int runPass(const CommandLine& line, std::ostream& out, std::ostream& err) {
    // Before any thread is started: each takes the priority of the one that starts it.
    if (line.gentle) {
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
    options.stop = &platform::stopRequested();
    options.verify = line.verify;
    options.contents = line.contents;
    if (kind == PassKind::Backup) options.keepVersionsDays = keepVersionsDays(line);
    const PassSummary summary = Passes::run(workspace.passRequest(options), report);
    report.finish(kind, summary);
    if (drive && kind == PassKind::Backup) drive->recordBackup(summary, report.counts());
    if (summary.stopped) return platform::stopExitStatus();
    return summary.failures.empty() ? kExitDone : kExitSomeFailed;
}

}  // namespace morvex::cli
