// The passes as the main window runs them from "prüfen" and "sichern": results in the grid
// and the path list, status and progress, the failure box, and the refusal to start while
// a view is not on its job's folder.

#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "UiTest.h"

namespace {

// Clicks the check and backup buttons of a started window and compares the grid, the path list,
// the status and the files in the target with what the pass should leave. storeJob() or the test
// itself writes the job before f.start(), as the window takes its current job from the settings. A
// click only begins a pass, so passEnds() has to be awaited before results are read. gridRow()
// returns the three cells of one result line for comparison.
QStringList gridRow(QTableView* grid, int row) {
    QStringList cells;
    for (int c = 0; c < 3; ++c) cells << grid->model()->index(row, c).data().toString();
    return cells;
}

// A job "Job" from quelle to ziel, current at start.
void storeJob(ProgramFixture& f, const std::string& target = "ziel") {
    // Neither folder is created here. A test makes the ones it needs, and leaving one out or
    // putting a file in the way is how it provokes a failure.
    auto store = f.store();
    store.writeJob(1, "Job", f.tree.path("quelle"), f.tree.path(target));
    store.writeCurrentJobName("Job");
}

}  // namespace

// Each test starts a window of its own, so results, status and errors begin empty and can be
// counted exactly.
class PassButtonsTest : public QObject {
    Q_OBJECT

private slots:
    void checkThenBackupThenCheckAgain() {
        ProgramFixture f;
        f.tree.file("quelle/a.txt", "a", 1'600'000'000);
        f.tree.file("quelle/Sub/b.txt", "b", 1'600'000'000);
        f.tree.folder("ziel");
        storeJob(f);
        MainWindow& mainWindow = f.start();

        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(control<QLabel>(mainWindow, "statusLabel")->text(), QString("fertig"));
        QCOMPARE(control<QProgressBar>(mainWindow, "progressBar")->value(), 0);
        // Two files are new, and the grid ends with one blank line, hence 3 rows. The path list
        // has no such line and holds 2.
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->model()->rowCount(), 3);
        // The file in the subfolder comes before the one directly in "quelle": a folder's
        // subfolders are reported ahead of its own files.
        QCOMPARE(gridRow(control<QTableView>(mainWindow, "resultsGrid"), 0),
                 (QStringList{"neu", QString::fromStdString(f.tree.path("quelle/Sub")), "b.txt"}));
        QCOMPARE(gridRow(control<QTableView>(mainWindow, "resultsGrid"), 1),
                 (QStringList{"neu", QString::fromStdString(f.tree.path("quelle")), "a.txt"}));
        QCOMPARE(gridRow(control<QTableView>(mainWindow, "resultsGrid"), 2),
                 (QStringList{"", "", ""}));
        QCOMPARE(control<QListView>(mainWindow, "resultPaths")->model()->rowCount(), 2);
        QCOMPARE(
            control<QListView>(mainWindow, "resultPaths")->model()->index(1, 0).data().toString(),
            QString::fromStdString(f.tree.path("quelle/a.txt")));
        // A check already creates missing folders in the target, but it copies no file.
        QVERIFY(f.tree.exists("ziel/Sub"));
        QVERIFY(!f.tree.exists("ziel/a.txt"));

        control<QPushButton>(mainWindow, "backupButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        // Still 3 and not more, because a new pass starts with an empty grid instead of adding to
        // the lines of the check.
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->model()->rowCount(), 3);
        QCOMPARE(f.tree.read("ziel/Sub/b.txt"), std::string("b"));
        ProgramFixture::settle();
        // match() stops at the first hit unless told otherwise, so the size is 1 when "a.txt" is
        // listed and 0 when it isn't. It says nothing about duplicates.
        QVERIFY(control<QListView>(mainWindow, "targetListing")
                    ->model()
                    ->match(control<QListView>(mainWindow, "targetListing")->model()->index(0, 0),
                            Qt::DisplayRole, "a.txt")
                    .size() == 1);

        // After the backup source and target agree, so the same check finds nothing: only the
        // blank line remains in the grid and the path list is empty.
        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->model()->rowCount(), 1);
        QCOMPARE(control<QListView>(mainWindow, "resultPaths")->model()->rowCount(), 0);
        // The passes went through "quelle/Sub" as well, yet both views must still stand on the
        // job's own folders.
        QCOMPARE(mainWindow.workspace().sourceView().directory(), f.tree.path("quelle"));
        QCOMPARE(mainWindow.workspace().targetView().directory(), f.tree.path("ziel"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void manyResultsFillGridAndList() {
        ProgramFixture f;
        for (int i = 0; i < 250; ++i) f.tree.file("quelle/f" + std::to_string(i));
        f.tree.folder("ziel");
        storeJob(f);
        MainWindow& mainWindow = f.start();
        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        // 250 results and the blank last line. The path list below has just the 250.
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->model()->rowCount(), 251);
        QCOMPARE(control<QListView>(mainWindow, "resultPaths")->model()->rowCount(), 250);
        QCOMPARE(control<QProgressBar>(mainWindow, "progressBar")->value(), 0);
    }

    void failuresAreShownInOneBoxAfterFertig() {
        ProgramFixture f;
        f.tree.file("quelle/Sub/b.txt");
        f.tree.file("quelle/c.txt");
        // Where the source has a folder the target has a file: the folder can't be made,
        // whoever runs the test.
        f.tree.file("ziel/Sub");
        storeJob(f);
        MainWindow& mainWindow = f.start();
        QString statusWhenShown;
        // No progress value expected here is negative, so -1 left in place shows that the hook
        // never ran.
        int progressWhenShown = -1;
        // Runs at the moment the box is shown. Reading the controls only after the pass couldn't
        // tell whether "fertig" and the emptied progress bar came before the box or after it.
        f.dialogs.whenError = [&] {
            statusWhenShown = control<QLabel>(mainWindow, "statusLabel")->text();
            progressWhenShown = control<QProgressBar>(mainWindow, "progressBar")->value();
        };
        control<QPushButton>(mainWindow, "backupButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors[0].contains(QString::fromStdString(f.tree.path("ziel/Sub"))));
        QCOMPARE(statusWhenShown, QString("fertig"));
        QCOMPARE(progressWhenShown, 0);
        // The failure in "Sub" doesn't end the pass: "c.txt" is still copied. It gives the one
        // result line, which with the blank line makes 2 rows.
        QVERIFY(f.tree.exists("ziel/c.txt"));
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->model()->rowCount(), 2);
    }

    // The close comes while the pass has only begun: it stops the pass, and the window
    // closes once the pass has ended, with its settings saved and no copy half-done.
    void aCloseDuringAPassStopsItAndClosesOnceItHasEnded() {
        ProgramFixture f;
        // Enough files that the pass is still at work when the close arrives directly after the
        // click.
        for (int i = 0; i < 500; ++i) f.tree.file("quelle/f" + std::to_string(i), "inhalt");
        f.tree.folder("ziel");
        storeJob(f);
        MainWindow& mainWindow = f.start();
        control<QPushButton>(mainWindow, "backupButton")->click();
        mainWindow.close();
        // The first close is not carried out at once. The window closes later by itself, which the
        // wait below relies on, as close() isn't called again.
        QVERIFY(mainWindow.isVisible());
        QVERIFY(QTest::qWaitFor([&] { return !mainWindow.isVisible(); },
                                ProgramFixture::kPassDeadlineMs));
        const QString status = control<QLabel>(mainWindow, "statusLabel")->text();
        // Either text is right, since the pass may have handled its last file before the stop
        // reached it.
        QVERIFY2(status == "abgebrochen" || status == "fertig", qPrintable(status));
        QCOMPARE(f.store().readCurrentJobName(), std::string("Job"));
        QCOMPARE(f.store().readWindowBounds().width, mainWindow.width());
        // How many files were copied depends on timing and may be none. Each one that is there
        // must have its full content, so a name left by an unfinished copy would fail here.
        for (const std::string& name : f.tree.list("ziel"))
            QCOMPARE(f.tree.read("ziel/" + name), std::string("inhalt"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // While a pass runs its button reads "abbrechen" and every command that would change a
    // job, a folder or the masks is disabled; after it, all are as before.
    void commandsWaitDisabledWhileAPassRuns() {
        ProgramFixture f;
        f.tree.file("quelle/a.txt");
        f.tree.folder("ziel");
        storeJob(f);
        MainWindow& mainWindow = f.start();
        // These would change a job, a folder, the masks or the options under a running pass. The
        // second list holds what only shows something or ends the program, which stays usable.
        const QList<QWidget*> commands = controls(
            mainWindow,
            {"jobList", "sourceField", "targetField", "sourceFolders", "targetFolders",
             "newJobButton", "changeJobButton", "deleteJobButton", "checkButton", "copyButton",
             "excludeExceptionsBox", "verifyCopiesBox", "compareContentsBox", "exceptionsButton"});
        const QList<QWidget*> others =
            controls(mainWindow, {"quitButton", "helpButton", "resultsViewButton", "resultsGrid",
                                  "resultPaths", "sourceListing", "targetListing"});
        control<QPushButton>(mainWindow, "backupButton")->click();
        // No events are processed between the click and these checks, so they see the state that
        // the click itself has set.
        QCOMPARE(control<QPushButton>(mainWindow, "backupButton")->text(), QString("abbrechen"));
        // The button that started the pass is also the one that stops it, so it must stay enabled
        // while "checkButton" is disabled with the other commands.
        QVERIFY(control<QPushButton>(mainWindow, "backupButton")->isEnabled());
        for (QWidget* command : commands)
            QVERIFY2(!command->isEnabled(), qPrintable(command->objectName()));
        for (QWidget* other : others) QVERIFY2(other->isEnabled(), qPrintable(other->objectName()));

        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(control<QPushButton>(mainWindow, "backupButton")->text(), QString("sichern"));
        QCOMPARE(control<QPushButton>(mainWindow, "checkButton")->text(), QString("prüfen"));
        for (QWidget* command : commands)
            QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
        // The file is empty, so it counts as new with 0 bytes copied. Only the beginning is
        // compared, because what follows "in " differs from run to run.
        QVERIFY(control<QLabel>(mainWindow, "summaryLine")
                    ->text()
                    .startsWith("1 neu, 0 neuer, 0 anders, 0 Fehler; 0 Bytes kopiert in "));
        QVERIFY(f.tree.exists("ziel/a.txt"));
    }

    // Cut to 2047 characters, the job's target names its own parent folder: no pass may
    // copy there.
    void noPassOnAJobWhoseFolderWasCutOnReading() {
        ProgramFixture f;
        f.tree.file("quelle/a.txt");
        const std::string parent = f.tree.deepFolder("ziel", 2046);
        // 2046 characters plus a slash and ten digits make 2057. Cut to 2047, the path ends right
        // after the slash and so names the parent, a folder that does exist and could be written.
        const std::string target = parent + "/0123456789";
        // f.tree.folder() takes a path relative to the root, so the root and the slash after it
        // are cut off the front.
        f.tree.folder(target.substr(f.tree.root().size() + 1));
        f.tree.file("config/morvex.ini",
                    "[Eintrag]\r\nname1=Tief\r\n[Quelle]\r\nname1=" + f.tree.path("quelle") +
                        "\r\n[Ziel]\r\nname1=" + target + "\r\n[Akt]\r\nname=Tief\r\n");
        MainWindow& mainWindow = f.start();
        QVERIFY(mainWindow.workspace().targetView().directory() != parent);

        control<QPushButton>(mainWindow, "backupButton")->click();
        // This wait also ends when the pass was refused and never began. The status that is still
        // "bereit" and not "fertig" shows that none ran.
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(f.dialogs.errors,
                 QStringList{"Das Zielverzeichnis des Jobs wurde beim Lesen gekürzt."});
        QCOMPARE(control<QLabel>(mainWindow, "statusLabel")->text(), QString("bereit"));
        // Both places are checked: the parent, which the cut text names, and the full target,
        // which the job was meant to have.
        QVERIFY(!std::filesystem::exists(parent + "/a.txt"));
        QVERIFY(!std::filesystem::exists(target + "/a.txt"));

        // Nor may "ändern" store the cut text back, where it would read whole.
        const std::string before = f.tree.read("config/morvex.ini");
        control<QPushButton>(mainWindow, "changeJobButton")->click();
        QCOMPARE(f.dialogs.errors.size(), 2);
        QCOMPARE(f.dialogs.errors[1], f.dialogs.errors[0]);
        QCOMPARE(f.tree.read("config/morvex.ini"), before);
    }

    void noPassWhileAViewIsNotOnItsJobsFolder() {
        ProgramFixture f;
        f.tree.file("quelle/a.txt");
        f.tree.folder("anderes");
        // The job before leaves the target view on its own target.
        auto store = f.store();
        store.writeJob(2, "Vorher", f.tree.path("quelle"), f.tree.path("anderes"));
        store.writeCurrentJobName("Vorher");
        // The folder "fehlt" is never created, so the target view can't follow the job there.
        store.writeJob(1, "Job", f.tree.path("quelle"), f.tree.path("fehlt"));
        MainWindow& mainWindow = f.start();
        // Setting the text alone loads nothing. selectJob() reads the job of that name and tries
        // to move both views.
        mainWindow.jobs().setJobListText("Job");
        mainWindow.jobs().selectJob();
        QCOMPARE(mainWindow.workspace().targetView().directory(), f.tree.path("anderes"));

        // The view still shows "anderes" while the job names "fehlt". A pass that simply took the
        // view's folder would copy into the target of the other job.
        control<QPushButton>(mainWindow, "backupButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(f.dialogs.errors,
                 QStringList{QString::fromStdString("Das Zielverzeichnis " + f.tree.path("fehlt") +
                                                    " kann nicht geöffnet werden.")});
        QCOMPARE(control<QLabel>(mainWindow, "statusLabel")->text(), QString("bereit"));
        QVERIFY(!f.tree.exists("anderes/a.txt"));

        // Enter on the view's current line: the user takes the folder it shows.
        QTest::keyClick(control<FolderViewBox>(mainWindow, "targetFolders"), Qt::Key_Return);
        // The same click now runs a pass, and it copies into "anderes": once taken with Enter, the
        // folder shown in the view counts, and the missing "fehlt" no longer stands in the way.
        control<QPushButton>(mainWindow, "backupButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(control<QLabel>(mainWindow, "statusLabel")->text(), QString("fertig"));
        QVERIFY(f.tree.exists("anderes/a.txt"));
    }
};

// Being static, the variable is private to its source file, so test files can use the same name
// without a clash when they are linked.
static const bool registered = uitest::add<PassButtonsTest>("PassButtonsTest");

#include "PassButtonsTest.moc"
