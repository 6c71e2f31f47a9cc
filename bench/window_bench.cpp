// Times a check pass ("prüfen") through the real main window, from the click until the
// status reads "fertig" and every result is a row of the grid, beside morvex-cli's check of
// the same folders, and prints the ratio. The window runs offscreen unless told otherwise;
// bench/window-accessible.sh runs it on an X server with the accessibility bridge on, as a
// screen reader's user has it.
//
//   bench_window [FILES...]     (default: 50000 500000)
//
// For each count: a source of that many new files in folders of 1,000 against an empty
// target, then the same after a backup (nothing to do).

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/JobStore.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/MorvexProgram.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFilesPerFolder = 1000;

// An error would wait for a click; the benchmark prints it instead.
class PrintingDialogs : public Dialogs {
public:
    void showError(QWidget*, const QString& text) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
};

void makeTree(const fs::path& source, int files) {
    for (int i = 0; i < files; ++i) {
        const fs::path folder = source / ("Ordner_" + std::to_string(i / kFilesPerFolder));
        if (i % kFilesPerFolder == 0) fs::create_directories(folder);
        std::ofstream(folder / ("Datei_" + std::to_string(i) + ".dat")) << i;
    }
}

double cliMilliseconds(const char* command, const fs::path& source, const fs::path& target) {
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    cli.start(MORVEX_CLI_FILE, {command, "--no-exceptions", QString::fromStdString(source),
                                QString::fromStdString(target)});
    cli.waitForFinished(-1);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The best of three: the page cache is warm for each.
double bestCliCheck(const fs::path& source, const fs::path& target) {
    double best = cliMilliseconds("check", source, target);
    for (int run = 1; run < 3; ++run)
        best = std::min(best, cliMilliseconds("check", source, target));
    return best;
}

double windowCheckMilliseconds(MainWindow& window, int expectedRows) {
    auto* checkButton = window.findChild<QPushButton*>("checkButton");
    const auto* grid = window.findChild<QTableView*>("resultsGrid")->model();
    const auto* status = window.findChild<QLabel*>("statusLabel");
    QElapsedTimer clock;
    clock.start();
    checkButton->click();
    // The pass runs beside the window: it has ended once its button no longer reads
    // "abbrechen".
    while (checkButton->text() == "abbrechen" || status->text() != "fertig" ||
           grid->rowCount() < expectedRows + 1) {
        QCoreApplication::processEvents();
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The window may take half as long again as morvex-cli; with the accessibility bridge, which
// tells every row to whoever listens, three times as long.
double goal() {
    return qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") ? 3.0 : 1.5;
}

void report(const char* what, int files, double window, double cli) {
    std::printf("%-28s %8d files  window %9.1f ms  morvex-cli %9.1f ms  ratio %6.2f (goal %.1f)\n",
                what, files, window, cli, window / cli, goal());
    std::fflush(stdout);
}

void measure(int files, const fs::path& work) {
    const fs::path source = work / "quelle", target = work / "ziel", config = work / "config";
    fs::create_directories(target);
    fs::create_directories(config);
    std::ofstream(config / "morvexaus.txt");
    makeTree(source, files);
    qputenv("MORVEX_CONFIG_DIR", QByteArray::fromStdString(config.string()));
    morvex::settings::JobStore store = morvex::settings::settingsJobStore();
    store.writeJob(1, "Bench", source.string(), target.string());
    store.writeCurrentJobName("Bench");

    PrintingDialogs dialogs;
    MorvexProgram program(dialogs);
    program.start();
    QCoreApplication::processEvents();

    const double cliNew = bestCliCheck(source, target);
    report("check, every file new", files, windowCheckMilliseconds(program.mainWindow(), files),
           cliNew);

    cliMilliseconds("backup", source, target);
    const double cliNothing = bestCliCheck(source, target);
    report("check, nothing to do", files, windowCheckMilliseconds(program.mainWindow(), 0),
           cliNothing);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareApplication(app);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::stoi(argv[i]));
    if (counts.empty()) counts = {50'000, 500'000};
    for (const int files : counts) {
        const fs::path work =
            fs::temp_directory_path() / ("morvex-window-bench-" + std::to_string(files));
        fs::remove_all(work);
        measure(files, work);
        fs::remove_all(work);
    }
    return 0;
}
