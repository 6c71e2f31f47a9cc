/*
 * Turns the argument list into one checked CommandLine, or throws UsageError with a German
 * message. The first argument picks a row of a table that says which options the command accepts.
 * A single loop then sorts the rest into options and operands. Checks that need the whole line,
 * such as options that exclude each other, operand counts and what a schedule needs, run after the
 * loop, since options may come in any order. The code that carries out a command relies on these
 * checks when it indexes operands or dereferences the job name.
 */
#include "cli/CommandLine.h"

#include <map>

namespace morvex::cli {

// The header's extern declaration gives this const pointer external linkage; without it the name
// would be local to this file. Backslashes are escaped once for the literal, so four here print as
// two. The text contains a percent sign, so it must be printed as plain text and not be used as a
// printf format.
const char* const kUsage =
    "Aufruf:\n"
    "  morvex-cli check  [OPTIONEN] QUELLE ZIEL | --job NAME   vergleichen\n"
    "  morvex-cli backup [OPTIONEN] QUELLE ZIEL | --job NAME   vergleichen und sichern\n"
    "  morvex-cli jobs [--long] [-z]                        gespeicherte Jobs zeigen\n"
    "  morvex-cli list [OPTIONEN] ORDNER                    gefilterte Liste eines Ordners\n"
    "  morvex-cli match [-z] MASKE NAME...                  Maske gegen Namen testen\n"
    "  morvex-cli schedule --job NAME --daily HH:MM         Job täglich um HH:MM sichern\n"
    "  morvex-cli schedule --job NAME --remove              Zeitplan des Jobs entfernen\n"
    "  morvex-cli schedule --list [-z]                      eingerichtete Zeitpläne zeigen\n"
    "  morvex-cli options --job NAME [-z]                   Einstellungen des Jobs zeigen\n"
    "  morvex-cli options --job NAME --verify|--no-verify   seine Sicherungen überprüfen\n"
    "                                                       oder nicht\n"
    "  morvex-cli options --job NAME --keep-versions TAGE   so lange aufbewahren, was seine\n"
    "                                                       Sicherungen ersetzen\n"
    "  morvex-cli --help | --version\n"
    "\n"
    "Optionen:\n"
    "  --exceptions DATEI   Masken aus DATEI statt aus morvexaus.txt\n"
    "  --no-exceptions      keine Masken anwenden\n"
    "  --gentle             check und backup mit niedrigster CPU- und Festplatten-\n"
    "                       Priorität: die übrige Arbeit am Rechner geht vor\n"
    "  --new-target         das Ziel des Jobs liegt jetzt auf einem anderen Laufwerk:\n"
    "                       dieses übernehmen\n"
    "  --verify             backup: jede Kopie nach dem Schreiben von der Platte\n"
    "                       zurücklesen und mit ihrer Quelle vergleichen; backup --job\n"
    "                       tut es auch ohne, wenn es für den Job eingeschaltet ist.\n"
    "                       options: für den Job einschalten\n"
    "  --no-verify          options: für den Job ausschalten\n"
    "  --contents           check: auch Dateien gleicher Zeit auf beiden Seiten lesen;\n"
    "                       verschiedener Inhalt ist Art inhalt\n"
    "  --scheduled          backup --job: als Lauf des Zeitplans; endet er mit Fehlern,\n"
    "                       abgelehnt oder ungestartet, meldet es eine Desktop-\n"
    "                       Benachrichtigung und morvex bei seinem nächsten Start\n"
    "  --keep-versions TAGE backup: was die Sicherung ersetzt, TAGE lang im Ziel unter\n"
    "                       .morvex-versionen aufbewahren (ohne Angabe die des Jobs,\n"
    "                       sonst 30; 0 ersetzt ohne Aufbewahren); options: für den Job\n"
    "  -z, --null           jedes Feld mit einem NUL-Byte beenden, Namen unverändert\n"
    "  --                   Ende der Optionen\n"
    "\n"
    "Ausgabe: je Ergebnis eine Zeile, Felder durch TAB getrennt. check und backup:\n"
    "Art, Ordner, Name; list: Eintrag; jobs: Nummer, Name, Quelle, Ziel (mit --long dazu\n"
    "Zeit und Ende der letzten Sicherung und überfällig oder leer); match: 1 oder 0,\n"
    "Name; schedule --list: Name, Uhrzeit, eingeschaltet oder ausgeschaltet; options:\n"
    "verify, eingeschaltet oder ausgeschaltet, und versions, Tage. In den Feldern steht\n"
    "\\\\ für einen Backslash, \\t für TAB, \\n für Zeilenende, \\r für Wagenrücklauf und\n"
    "\\xHH für jedes andere Steuerzeichen (printf '%b' macht daraus wieder den Namen).\n"
    "Mit -z endet jedes Feld mit einem NUL-Byte statt mit TAB oder Zeilenende, und nichts\n"
    "wird ersetzt.\n"
    "Rückgabewert: 0 fertig ohne Fehler, 1 fertig mit Fehlern, 2 nicht gestartet,\n"
    "130 oder 143 durch Strg-C oder SIGTERM abgebrochen.\n";

namespace {

// Which groups of options a command accepts. The table below fills the members by position, so a
// new or moved member means changing every row. Options that belong to one or two commands only
// are tested against the command itself in the parser.
struct Shape {
    Command command;
    bool takesFilterOptions;
    bool takesJob;
    bool takesSchedule;
    bool runsPass;
};

const std::map<std::string, Shape>& commands() {
    // Built on the first call and kept for the life of the program, so the iterators of separate
    // calls belong to the same map and can be compared.
    static const std::map<std::string, Shape> table = {
        {"check", {Command::Check, true, true, false, true}},
        {"backup", {Command::Backup, true, true, false, true}},
        {"jobs", {Command::Jobs, false, false, false, false}},
        {"list", {Command::List, true, false, false, false}},
        {"match", {Command::Match, false, false, false, false}},
        {"schedule", {Command::Schedule, false, true, true, false}},
        {"options", {Command::Options, false, true, false, false}},
    };
    return table;
}

// H:MM or HH:MM, 0:00 to 23:59, as HH:MM: the time goes into a timer's calendar line as it
// is, and is read back from there by its place for schedule --list.
std::optional<std::string> dailyTime(const std::string& text) {
    // A four-character time gets a leading zero, so 9:05 becomes 09:05 and the positions below are
    // fixed. Four characters of another form, such as 1234, become 01234 and fail at the colon
    // test.
    const std::string time = text.size() == 4 ? "0" + text : text;
    const auto digit = [&](std::size_t i) { return time[i] >= '0' && time[i] <= '9'; };
    // The length is tested first, so that the indexing here and in the digit tests stays inside
    // the string.
    if (time.size() != 5 || time[2] != ':') return std::nullopt;
    if (!digit(0) || !digit(1) || !digit(3) || !digit(4)) return std::nullopt;
    // Both parts are known to be two digits by now, so stoi cannot throw. 23:59 passes, 24:00 and
    // 12:60 do not.
    if (std::stoi(time.substr(0, 2)) >= 24 || std::stoi(time.substr(3, 2)) >= 60)
        return std::nullopt;
    return time;
}

void setScheduleAction(CommandLine& line, ScheduleAction action) {
    // The optional doubles as the mark that an action was already given, so repeating the same
    // one, as in --list --list, is refused too.
    if (line.schedule) throw UsageError("--daily, --remove und --list schließen sich aus");
    line.schedule = action;
}

// Runs after the whole line is read, so --job may stand before or after the action. On success the
// action is set, a job name is present and not empty exactly for Add and Remove, and an added time
// has the form HH:MM.
void checkSchedule(CommandLine& line) {
    if (!line.schedule) throw UsageError("schedule braucht --daily, --remove oder --list");
    const bool forJob = *line.schedule != ScheduleAction::List;
    // This has to come before the test for an empty name, which dereferences the job.
    if (forJob && !line.job) throw UsageError("schedule braucht --job NAME");
    if (!forJob && line.job) throw UsageError("schedule --list nimmt kein --job");
    if (forJob && line.job->empty()) throw UsageError("--job braucht einen Namen");
    if (*line.schedule != ScheduleAction::Add) return;
    const auto time = dailyTime(line.dailyTime);
    if (!time) {
        throw UsageError("--daily braucht eine Uhrzeit HH:MM von 00:00 bis 23:59: " +
                         line.dailyTime);
    }
    line.dailyTime = *time;
}

// Whole days, 0 to a hundred years.
constexpr int kMostKeepDays = 36500;

int keepDays(const std::string& text) {
    // At most five digits are let through, so the number is 99999 at the most and stoi can neither
    // overflow nor throw. Signs and spaces are refused; leading zeros are accepted, so 007 means
    // 7.
    const bool digits = !text.empty() && text.size() <= 5 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(text) > kMostKeepDays) {
        throw UsageError("--keep-versions braucht eine Zahl von Tagen von 0 bis " +
                         std::to_string(kMostKeepDays) + ": " + text);
    }
    return std::stoi(text);
}

// Guarantees the operands that the commands later read by index: two folders for a pass without a
// job, one for list, a mask and at least one name for match.
void checkOperands(const CommandLine& line, const std::string& name) {
    const auto n = line.operands.size();
    bool fits = true;
    switch (line.command) {
        case Command::Check:
        case Command::Backup:
            // A stored job brings both folders with it, so --job and folders on the command line
            // exclude each other.
            fits = line.job ? n == 0 : n == 2;
            break;
        case Command::Jobs:
        case Command::Schedule:
        case Command::Options:
            fits = n == 0;
            break;
        case Command::List:
            fits = n == 1;
            break;
        case Command::Match:
            fits = n >= 2;
            break;
        // Help and Version have returned from the parser before this check.
        default:
            break;
    }
    if (!fits) throw UsageError("falsche Anzahl von Argumenten für " + name);
}

}  // namespace

// Throws at the first thing that does not fit, so a caller that gets a CommandLine back has a
// complete one.
CommandLine parseCommandLine(std::span<const std::string> args) {
    CommandLine line;
    if (args.empty()) throw UsageError("kein Befehl angegeben");
    const std::string& name = args[0];
    // The command of a fresh CommandLine is already Help. Help and version are recognised only
    // when they are the sole argument.
    if (args.size() == 1 && (name == "--help" || name == "-h")) return line;
    if (args.size() == 1 && name == "--version") {
        line.command = Command::Version;
        return line;
    }
    const auto found = commands().find(name);
    if (found == commands().end()) throw UsageError("unbekannter Befehl: " + name);
    const Shape shape = found->second;
    line.command = shape.command;

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a single "-" count as operands. After "--" everything does, which
        // lets match take a mask or name that begins with a dash.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            line.operands.push_back(arg);
            continue;
        }
        // Takes the next argument whatever it looks like and moves the loop past it: in "--job
        // --gentle" the job is named --gentle. The reference arg still points at the option
        // itself, so the message names the right one.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw UsageError(arg + " braucht einen Wert");
            return args[++i];
        };
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--job" && shape.takesJob) {
            line.job = value();
        } else if (arg == "--exceptions" && shape.takesFilterOptions) {
            line.exceptionsFile = value();
        } else if (arg == "--no-exceptions" && shape.takesFilterOptions) {
            line.noExceptions = true;
        } else if (arg == "--gentle" && shape.runsPass) {
            line.gentle = true;
        } else if (arg == "--long" && shape.command == Command::Jobs) {
            line.longList = true;
        } else if (arg == "--new-target" && shape.runsPass) {
            line.newTarget = true;
        } else if ((arg == "--verify" || arg == "--no-verify") &&
                   shape.command == Command::Options) {
            // The optional tells "not mentioned" from "switched off": options without it shows the
            // settings instead of changing them. A second --verify or --no-verify is refused even
            // when it repeats the first.
            if (line.setVerify) throw UsageError("--verify und --no-verify schließen sich aus");
            line.setVerify = arg == "--verify";
        } else if (arg == "--verify" && shape.command == Command::Backup) {
            line.verify = true;
        } else if (arg == "--scheduled" && shape.command == Command::Backup) {
            line.scheduled = true;
        } else if (arg == "--contents" && shape.command == Command::Check) {
            line.contents = true;
        } else if (arg == "--keep-versions" &&
                   (shape.command == Command::Backup || shape.command == Command::Options)) {
            line.keepVersions = keepDays(value());
        } else if (arg == "-z" || arg == "--null") {
            line.nullEnded = true;
        } else if (arg == "--daily" && shape.takesSchedule) {
            // The action is claimed before the value is read, so a conflicting action is reported
            // first. The time is stored as typed here; checkSchedule tests and normalises it.
            setScheduleAction(line, ScheduleAction::Add);
            line.dailyTime = value();
        } else if (arg == "--remove" && shape.takesSchedule) {
            setScheduleAction(line, ScheduleAction::Remove);
        } else if (arg == "--list" && shape.takesSchedule) {
            setScheduleAction(line, ScheduleAction::List);
        } else {
            // An option that exists but belongs to another command ends here too, because each
            // branch above also asks whether the command takes it: list --gentle is refused.
            throw UsageError("unbekannte Option für " + name + ": " + arg);
        }
    }
    if (line.exceptionsFile && line.noExceptions) {
        throw UsageError("--exceptions und --no-exceptions schließen sich aus");
    }
    checkOperands(line, name);
    // A scheduled run reports under its job's name, and runPass dereferences the job without
    // asking again.
    if (line.scheduled && !line.job) throw UsageError("--scheduled braucht --job NAME");
    if (line.command == Command::Schedule) checkSchedule(line);
    if (line.command == Command::Options && (!line.job || line.job->empty()))
        throw UsageError("options braucht --job NAME");
    return line;
}

}  // namespace morvex::cli
