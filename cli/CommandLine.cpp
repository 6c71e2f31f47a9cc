#include "cli/CommandLine.h"

#include <map>

namespace morvex::cli {

const char* const kUsage =
    "Aufruf:\n"
    "  morvex-cli check  [OPTIONEN] QUELLE ZIEL | --job NAME   vergleichen\n"
    "  morvex-cli backup [OPTIONEN] QUELLE ZIEL | --job NAME   vergleichen und sichern\n"
    "  morvex-cli jobs                                      gespeicherte Jobs zeigen\n"
    "  morvex-cli list [OPTIONEN] ORDNER                    gefilterte Liste eines Ordners\n"
    "  morvex-cli match MASKE NAME...                       Maske gegen Namen testen\n"
    "  morvex-cli --help | --version\n"
    "\n"
    "Optionen:\n"
    "  --exceptions DATEI   Masken aus DATEI statt aus morvexaus.txt\n"
    "  --no-exceptions      keine Masken anwenden\n"
    "  --                   Ende der Optionen\n"
    "\n"
    "Ausgabe eines Durchlaufs: je Ergebnis eine Zeile Art<TAB>Ordner<TAB>Name.\n"
    "Rückgabewert: 0 fertig ohne Fehler, 1 fertig mit Fehlern, 2 nicht gestartet,\n"
    "130 oder 143 durch Strg-C oder SIGTERM abgebrochen.\n";

namespace {

struct Shape {
    Command command;
    bool takesFilterOptions;
    bool takesJob;
};

const std::map<std::string, Shape>& commands() {
    static const std::map<std::string, Shape> table = {
        {"check", {Command::Check, true, true}},   {"backup", {Command::Backup, true, true}},
        {"jobs", {Command::Jobs, false, false}},   {"list", {Command::List, true, false}},
        {"match", {Command::Match, false, false}},
    };
    return table;
}

void checkOperands(const CommandLine& line, const std::string& name) {
    const auto n = line.operands.size();
    bool fits = true;
    switch (line.command) {
        case Command::Check:
        case Command::Backup:
            fits = line.job ? n == 0 : n == 2;
            break;
        case Command::Jobs:
            fits = n == 0;
            break;
        case Command::List:
            fits = n == 1;
            break;
        case Command::Match:
            fits = n >= 2;
            break;
        default:
            break;
    }
    if (!fits) throw UsageError("falsche Anzahl von Argumenten für " + name);
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string> args) {
    CommandLine line;
    if (args.empty()) throw UsageError("kein Befehl angegeben");
    const std::string& name = args[0];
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
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            line.operands.push_back(arg);
            continue;
        }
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
        } else {
            throw UsageError("unbekannte Option für " + name + ": " + arg);
        }
    }
    if (line.exceptionsFile && line.noExceptions) {
        throw UsageError("--exceptions und --no-exceptions schließen sich aus");
    }
    checkOperands(line, name);
    return line;
}

}  // namespace morvex::cli
