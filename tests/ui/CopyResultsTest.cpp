// "kopieren" after a pass, with the chooser answered by the test, and one user's whole
// road through the real windows.

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "ChooserScript.h"
#include "FindControl.h"
#include "ProgramFixture.h"
#include "UiTest.h"
#include "ui/ExceptionsWindow.h"

namespace {

using Strings = std::vector<std::string>;

// The files get times 10 seconds apart, so the time of a copy tells which file it came from.
constexpr std::int64_t kTime = 1'600'000'000;

// quelle holds brief.txt in two folders and foto.jpg; ziel is empty. A check pass has run.
MainWindow& checked(ProgramFixture& f, ChooserScript& chooser) {
    // Two files of one name in different folders: copied into a single folder, they collide there.
    f.tree.file("quelle/a/brief.txt", "from a", kTime);
    f.tree.file("quelle/b/brief.txt", "from b", kTime + 10);
    f.tree.file("quelle/foto.jpg", "jpg", kTime + 20);
    f.tree.folder("ziel");
    f.tree.folder("aus");
    auto store = f.store();
    store.writeJob(1, "Job", f.tree.path("quelle"), f.tree.path("ziel"));
    store.writeCurrentJobName("Job");
    MainWindow& mainWindow = f.start();
    chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
    control<QPushButton>(mainWindow, "checkButton")->click();
    // QVERIFY returns without a value when it fails, which a function returning a reference can't
    // do, so a pass that hangs aborts the program.
    if (!ProgramFixture::passEnds(mainWindow)) qFatal("the check did not end");
    return mainWindow;
}

// Finds a result by its full path, or gives -1. Tests use it where the order of the results isn't
// theirs to assume.
int rowOf(MainWindow& mainWindow, const std::string& path) {
    const auto& results = mainWindow.results();
    for (std::size_t row = 0; row < results.count(); ++row) {
        if (results.path(row) == path) return static_cast<int>(row);
    }
    return -1;
}

void selectLines(MainWindow& mainWindow, std::initializer_list<int> rows) {
    for (int row : rows) {
        // Select adds to the selection already there, so the rows of one call, and of earlier
        // calls, stay selected together.
        control<QListView>(mainWindow, "resultPaths")
            ->selectionModel()
            ->select(control<QListView>(mainWindow, "resultPaths")->model()->index(row, 0),
                     QItemSelectionModel::Select);
    }
}

}  // namespace

// Most tests start from checked(), which leaves three results and an empty folder "aus" to copy
// into; the last builds its own job through the windows.
class CopyResultsTest : public QObject {
    Q_OBJECT

private slots:
    void gridShownCopiesEveryResult() {
        ProgramFixture f;
        ChooserScript chooser;
        MainWindow& mainWindow = checked(f, chooser);
        // The target is empty, so all three source files are results.
        QCOMPARE(mainWindow.results().count(), std::size_t(3));
        // A file already in the folder under a result's name, to be replaced and reported.
        f.tree.file("aus/foto.jpg", "older");
        selectLines(mainWindow, {0});  // plays no part while the grid is shown
        chooser.folders = {f.tree.path("aus")};

        control<QPushButton>(mainWindow, "copyButton")->click();

        QCOMPARE(f.tree.list("aus"), (Strings{"brief.txt", "foto.jpg"}));
        // The copies run down the results, so the lower of the two brief.txt files is the one that
        // stays. With a in row 0 and b in row 1, bLower is true and "from b" with kTime + 10 is
        // expected.
        const bool bLower = rowOf(mainWindow, f.tree.path("quelle/b/brief.txt")) >
                            rowOf(mainWindow, f.tree.path("quelle/a/brief.txt"));
        QCOMPARE(f.tree.read("aus/brief.txt"), std::string(bLower ? "from b" : "from a"));
        QCOMPARE(f.tree.time("aus/brief.txt"), bLower ? kTime + 10 : kTime);
        QCOMPARE(f.tree.read("aus/foto.jpg"), std::string("jpg"));
        QCOMPARE(f.tree.time("aus/foto.jpg"), kTime + 20);
        // The chooser keeps the title of its last use: none has set one yet.
        QCOMPARE(chooser.titles, QStringList{""});
        // What the folder lost is named: the result a later one of its name replaced, and
        // the file the folder held.
        const std::string earlier =
            f.tree.path(bLower ? "quelle/a/brief.txt" : "quelle/b/brief.txt");
        const std::string later = f.tree.path(bLower ? "quelle/b/brief.txt" : "quelle/a/brief.txt");
        // Both losses, the brief.txt and the older foto.jpg, share one box.
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors[0].startsWith("Nicht alles konnte bearbeitet werden:\n"));
        QVERIFY(f.dialogs.errors[0].contains(
            QString::fromStdString(earlier + ": ersetzt durch " + later + "\n")));
        QVERIFY(f.dialogs.errors[0].contains(QString::fromStdString(
            f.tree.path("aus/foto.jpg") + ": war schon im Ordner und wurde ersetzt")));
    }

    void listShownCopiesTheSelectedLinesOnly() {
        ProgramFixture f;
        ChooserScript chooser;
        MainWindow& mainWindow = checked(f, chooser);
        control<QPushButton>(mainWindow, "resultsViewButton")->click();
        // Two folders are ready because the button is pressed twice. Whether or not the first
        // press opens the chooser, the second finds "aus" waiting.
        chooser.folders = {f.tree.path("aus"), f.tree.path("aus")};

        control<QPushButton>(mainWindow, "copyButton")->click();
        // With the list shown and no line selected, nothing is copied, unlike with the grid.
        QVERIFY(f.tree.list("aus").empty());

        selectLines(mainWindow, {rowOf(mainWindow, f.tree.path("quelle/foto.jpg"))});
        control<QPushButton>(mainWindow, "copyButton")->click();
        QCOMPARE(f.tree.list("aus"), (Strings{"foto.jpg"}));
    }

    void cancelledChooserCopiesNothing() {
        ProgramFixture f;
        ChooserScript chooser;
        MainWindow& mainWindow = checked(f, chooser);
        // An empty folder makes the script reject the chooser.
        chooser.folders = {""};
        control<QPushButton>(mainWindow, "copyButton")->click();
        // One title noted proves that the chooser did open, so the empty folder below is due to
        // the cancel and not to a button that did nothing.
        QCOMPARE(chooser.titles.size(), 1);
        QVERIFY(f.tree.list("aus").empty());
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void aFileGoneSinceThePassIsListedInTheErrorBox() {
        ProgramFixture f;
        ChooserScript chooser;
        MainWindow& mainWindow = checked(f, chooser);
        // Removed after the check, so the file is still among the results when the copy starts.
        std::filesystem::remove(f.tree.path("quelle/foto.jpg"));
        chooser.folders = {f.tree.path("aus")};
        control<QPushButton>(mainWindow, "copyButton")->click();
        // The missing file doesn't stop the others from being copied.
        QCOMPARE(f.tree.list("aus"), (Strings{"brief.txt"}));
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors[0].startsWith("Nicht alles konnte bearbeitet werden:\n"));
        // The leading line break requires the path to begin a line of its own below the heading.
        QVERIFY(f.dialogs.errors[0].contains(
            "\n" + QString::fromStdString(f.tree.path("quelle/foto.jpg")) + ": "));
    }

    // Create a job, add an exception, check, back up, check again, copy a selection.
    void aUsersWholeRoad() {
        ProgramFixture f;
        f.tree.file("quelle/brief.txt", "brief", kTime);
        f.tree.file("quelle/Sub/notiz.txt", "notiz", kTime);
        f.tree.file("quelle/Sub/cache.tmp", "tmp", kTime);
        f.tree.folder("ziel");
        f.tree.folder("aus");
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));

        // The new job asks for two folders, and the script hands them out in this order: source
        // first, then target.
        chooser.folders = {f.tree.path("quelle"), f.tree.path("ziel")};
        f.dialogs.promptAnswers = {"Sicherung"};
        control<QPushButton>(mainWindow, "newJobButton")->click();
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentText(), QString("Sicherung"));

        // The exceptions window, shown modally: "Neu" with "*.tmp", then its close box.
        auto exceptionsShown = f.dialogs.modal;
        // Wraps the chooser script: the exceptions window is handled here and any other window
        // goes on to the script. The answer for the mask has to be set before the button is
        // clicked, since the whole window runs inside that click.
        f.dialogs.modal = [&](QDialog& window) {
            auto* exceptions = qobject_cast<ExceptionsWindow*>(&window);
            if (!exceptions) return exceptionsShown(window);
            window.show();
            control<QPushButton>(*exceptions, "newMaskButton")->click();
            window.close();
            return window.result();
        };
        f.dialogs.promptAnswers = {"*.tmp"};
        control<QPushButton>(mainWindow, "exceptionsButton")->click();
        // The mask is stored as one line ending in CR LF.
        QCOMPARE(f.tree.read("config/morvexaus.txt"), std::string("*.tmp\r\n"));
        // Puts the chooser script back alone for the copy at the end.
        f.dialogs.modal = exceptionsShown;

        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        // brief.txt and Sub/notiz.txt; the mask keeps Sub/cache.tmp out.
        QCOMPARE(mainWindow.results().count(), std::size_t(2));
        // The check already creates the folder Sub in the target, but copies no file.
        QCOMPARE(f.tree.list("ziel"), Strings{"Sub/"});
        control<QPushButton>(mainWindow, "backupButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        // Capitals sort before small letters, which puts "Sub/" ahead of "brief.txt".
        QCOMPARE(f.tree.list("ziel"), (Strings{"Sub/", "Sub/notiz.txt", "brief.txt"}));
        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(mainWindow.results().count(), std::size_t(0));
        // The grid keeps one row even without results, so its row count isn't the number of
        // results.
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->model()->rowCount(), 1);

        // New contents and a later time make brief.txt differ from its backup again. It is then
        // the one result, which is why row 0 can be selected without looking it up.
        f.tree.file("quelle/brief.txt", "neuer brief", kTime + 100);
        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        control<QPushButton>(mainWindow, "resultsViewButton")->click();
        selectLines(mainWindow, {0});
        chooser.folders = {f.tree.path("aus")};
        control<QPushButton>(mainWindow, "copyButton")->click();
        QCOMPARE(f.tree.list("aus"), (Strings{"brief.txt"}));
        QCOMPARE(f.tree.read("aus/brief.txt"), std::string("neuer brief"));
        // "aus" was empty and a single file went in, so there is no replacement to report.
        QVERIFY(f.dialogs.errors.isEmpty());
    }
};

// Registers the class through its initializer, as the other UI tests do.
static const bool registered = uitest::add<CopyResultsTest>("CopyResultsTest");

#include "CopyResultsTest.moc"
