// morvex-cli schedule: systemd user timers that run a stored job's backup every day. The
// units live in $XDG_CONFIG_HOME/systemd/user; morvex.ini is only read, to check the job.

#include <ostream>

#include "cli/Commands.h"
#include "cli/Records.h"
#include "cli/TimerUnits.h"
#include "engine/MorvexError.h"
#include "engine/platform/Environment.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Process.h"
#include "engine/platform/SettingsFolder.h"
#include "settings/JobStore.h"
#include "settings/TimerFiles.h"

namespace morvex::cli {

namespace {

// The user's service manager listens on this socket while it runs.
bool userManagerRuns() {
    // Without the variable, or with no entry of kind Other at that path, the manager counts as not
    // running, and the callers then leave systemctl alone.
    const std::string runtime = platform::environmentVariable("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    const auto info = platform::entryInfo(platform::joinPath(runtime, "systemd/private"));
    return info && info->kind == platform::EntryKind::Other;
}

// Returns whether systemctl exited with 0. A failure is told on err with the arguments tried, and
// the caller turns it into the exit status.
bool systemctl(std::ostream& err, const std::vector<std::string>& args) {
    std::vector<std::string> command{"systemctl", "--user"};
    command.insert(command.end(), args.begin(), args.end());
    if (platform::runProgram(command) == 0) return true;
    err << "morvex-cli: systemctl --user";
    for (const auto& arg : args) err << ' ' << arg;
    err << " ist fehlgeschlagen\n";
    return false;
}

// Raising here ends addSchedule before systemctl is asked to enable a timer whose files are
// incomplete.
void writeUnit(const std::string& path, const std::string& text) {
    if (const auto failed = platform::writeFileAtomic(path, text))
        throw MorvexError(path + " kann nicht geschrieben werden: " + failed->reason());
}

// The store's readability is required before the lookup, so that a file that can't be read is not
// reported as a job that isn't stored.
void checkStoredJob(const std::string& jobName) {
    const settings::JobStore store = settings::settingsJobStore();
    store.requireReadable();
    if (!store.findJobSlot(jobName)) throw MorvexError("Job " + jobName + " ist nicht gespeichert");
}

// The job and the length of the unit name are checked before anything is created. The service is
// written before the timer that starts it, and systemctl is called only once both files are
// written.
int addSchedule(const CommandLine& line, std::ostream& err) {
    const std::string& jobName = *line.job;
    checkStoredJob(jobName);
    const std::string stem = settings::unitStem(jobName);
    // .service is the longer ending, 8 bytes against 6 for .timer, so a stem that fits with it
    // fits both file names.
    if (stem.size() + std::string_view(".service").size() > settings::kUnitNameMax)
        throw MorvexError("Der Jobname " + jobName + " ist für einen Zeitplan zu lang");
    // The paths of this run are written into the units, so the timer's runs keep to the same
    // program and settings folder until the schedule is added again.
    const TimerJob job{jobName, line.dailyTime, platform::executablePath(),
                       platform::settingsFolder()};
    const std::string folder = settings::userUnitFolder();
    if (const auto failed = platform::createFolders(folder))
        throw MorvexError("Ordner " + folder + " kann nicht angelegt werden: " + failed->reason());
    writeUnit(platform::joinPath(folder, stem + ".service"), serviceUnitText(job));
    writeUnit(platform::joinPath(folder, stem + ".timer"), timerUnitText(job));
    err << "Zeitplan geschrieben: " << platform::joinPath(folder, stem + ".timer") << '\n';
    if (!userManagerRuns()) {
        err << "systemd läuft für diesen Benutzer nicht. Sobald er läuft, einschalten mit:\n"
               "  systemctl --user daemon-reload\n"
               "  systemctl --user enable --now '"
            << stem << ".timer'\n";
        // The units are written, so this counts as done although the timer is not switched on yet.
        return kExitDone;
    }
    // daemon-reload goes first so that the manager knows the files just written, and && skips
    // enable when it fails. The files stay in place either way.
    const bool enabled =
        systemctl(err, {"daemon-reload"}) && systemctl(err, {"enable", "--now", stem + ".timer"});
    return enabled ? kExitDone : kExitSomeFailed;
}

// The job store is not asked: the timer file alone decides whether there is a schedule, so one
// whose job is no longer stored can still be removed.
int removeSchedule(const CommandLine& line, std::ostream& err) {
    const std::string stem = settings::unitStem(*line.job);
    const std::string folder = settings::userUnitFolder();
    const std::string timer = platform::joinPath(folder, stem + ".timer");
    if (!platform::entryInfo(timer))
        throw MorvexError("Für Job " + *line.job + " ist kein Zeitplan eingerichtet");
    const bool managed = userManagerRuns();
    // Disabled while the unit files are still there. Without a manager there is nothing to stop,
    // so stopped starts as true; a failed disable does not keep the files from being removed.
    bool stopped = !managed || systemctl(err, {"disable", "--now", stem + ".timer"});
    // Left by `systemctl --user enable` when it ran while no manager did.
    const std::string wanted = platform::joinPath(folder, "timers.target.wants/" + stem + ".timer");
    if (platform::entryInfo(wanted)) platform::removeFile(wanted);
    // The timer goes first: if it can't be removed, the error leaves the service it starts in
    // place.
    for (const auto& path : {timer, platform::joinPath(folder, stem + ".service")}) {
        const auto failed = platform::removeFile(path);
        // A failure counts only while the entry is still there, so a service file that is already
        // gone does not end the command.
        if (failed && platform::entryInfo(path))
            throw MorvexError(path + " kann nicht gelöscht werden: " + failed->reason());
    }
    err << "Zeitplan entfernt: " << timer << '\n';
    // systemctl stands to the left of && so that the manager reloads even after a failed disable;
    // kExitDone needs both to have succeeded.
    if (managed) stopped = systemctl(err, {"daemon-reload"}) && stopped;
    return stopped ? kExitDone : kExitSomeFailed;
}

int listSchedules(const CommandLine& line, std::ostream& out) {
    RecordWriter records(out, line.nullEnded);
    for (const auto& timer : settings::readScheduledJobs(settings::userUnitFolder())) {
        // A timer with no dailyTime is listed with a question mark, so that the record keeps its
        // three fields.
        records.write({timer.job, timer.dailyTime.value_or("?"),
                       timer.enabled ? "eingeschaltet" : "ausgeschaltet"});
    }
    return kExitDone;
}

}  // namespace

// Needs line.schedule to be set, and line.job too for Add and Remove, which dereference it.
int runSchedule(const CommandLine& line, std::ostream& out, std::ostream& err) {
    switch (*line.schedule) {
        case ScheduleAction::Add:
            return addSchedule(line, err);
        case ScheduleAction::Remove:
            return removeSchedule(line, err);
        case ScheduleAction::List:
            return listSchedules(line, out);
    }
    return kExitNotStarted;
}

}  // namespace morvex::cli
