// The main window: what its creation reads, its caption, its close, its layout on resize,
// its splitter, and its small handlers.

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <algorithm>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "ShownLines.h"
#include "UiTest.h"
#include "engine/platform/FileSystem.h"

namespace {

// Builds the program's main window on a folder tree and settings of its own and compares what its
// controls show, store and report. A test first writes files, jobs and bounds through f.tree and
// f.store(), because the window reads them while it is created. create() then gives the window
// with its listings still empty, while start() gives it shown and filled. Controls are found by
// object name, settle() comes before checks on results that arrive later, and messages are read
// from f.dialogs instead of real boxes.
QStringList headerTexts(QTableView* grid) {
    QStringList texts;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        texts << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    return texts;
}

// The file "morvex" beside the running test program, as the caption looks it up.
class VersionFile {
public:
    // Clears a file left by an earlier run. copyFrom() depends on this too, since QFile::copy()
    // refuses to overwrite an existing file. A missing file only makes remove() return false,
    // which is ignored.
    VersionFile() : path_(QCoreApplication::applicationDirPath() + "/morvex") {
        QFile::remove(path_);
    }
    ~VersionFile() { QFile::remove(path_); }
    // WriteOnly truncates, so bytes written after copyFrom() replace the copied program
    // completely. A failing QVERIFY here leaves only this helper: the failure is recorded, but the
    // calling test runs on.
    void write(const QByteArray& bytes) const {
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void copyFrom(const QString& program) const { QVERIFY(QFile::copy(program, path_)); }

private:
    QString path_;
};

// Plays a whole drag with the left button. sendEvent() delivers each event before it returns, so
// the bar has handled press, move and release when this function ends. Local and global positions
// shift by the same distance, so a handler may measure with either. A negative distance drags to
// the left.
void drag(QWidget* bar, int distance) {
    const QPointF local(1, 1);
    const QPointF global = bar->mapToGlobal(local);
    const QPointF moved = global + QPointF(distance, 0);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    // A move changes no button, so the button argument is NoButton while the held buttons still
    // contain the left one. The release below is the reverse: left is the button that changed and
    // none is held any more.
    QMouseEvent move(QEvent::MouseMove, local + QPointF(distance, 0), moved, Qt::NoButton,
                     Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(distance, 0), moved,
                        Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(bar, &press);
    QApplication::sendEvent(bar, &move);
    QApplication::sendEvent(bar, &release);
}

}  // namespace

// Stands in for the user's web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Stays an invalid, empty QUrl until open() is called, which is how the test tells a caught
    // address from none at all.
    QUrl opened;
public slots:
    // QDesktopServices calls this by its name "open" through the meta-object system, so it has to
    // remain a slot taking one QUrl. Renaming it means changing the string given to
    // setUrlHandler() as well.
    void open(const QUrl& url) { opened = url; }
};

// Qt Test runs each private slot as a test, except that a name ending in _data supplies the rows
// for the slot of the same name. Helpers therefore belong outside this section. Each test makes
// its own ProgramFixture, so no settings pass from one to the next through this class.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void creationReadsSettingsAndListingsWaitForShow() {
        ProgramFixture f;
        f.tree.file("quelle/b.txt");
        f.tree.file("quelle/A.txt");
        f.tree.file("ziel/z.txt");
        f.tree.folder("akten/q");
        f.tree.folder("akten/z");
        auto store = f.store();
        store.writeJob(1, "Fotos", f.tree.path("quelle"), f.tree.path("ziel"));
        store.writeJob(2, "akten", f.tree.path("akten/q"), f.tree.path("akten/z"));
        store.writeJob(3, "Briefe", f.tree.path("quelle"), f.tree.path("ziel"));
        store.writeCurrentJobName("Fotos");
        // The order is top, left, height, width, so these values give position (60, 50) and size
        // 800 x 500 in the checks below.
        store.writeWindowBounds({50, 60, 500, 800});
        store.writeColumnWidths({50, 200, 90});

        // create() stops short of start(), which leaves a moment to check what creation alone has
        // read.
        MainWindow& mainWindow = f.create();
        QCOMPARE(mainWindow.pos(), QPoint(60, 50));
        QCOMPARE(mainWindow.size(), QSize(800, 500));
        QStringList jobs;
        for (int i = 0; i < control<QComboBox>(mainWindow, "jobList")->count(); ++i)
            jobs << control<QComboBox>(mainWindow, "jobList")->itemText(i);
        // The jobs were stored as Fotos, akten, Briefe. The list sorts them without regard to
        // case: by character codes "akten" would come last, as small letters follow capitals.
        QCOMPARE(jobs, (QStringList{"akten", "Briefe", "Fotos"}));
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentText(), QString("Fotos"));
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("quelle"));
        QCOMPARE(control<PathField>(mainWindow, "targetField")->path(), f.tree.path("ziel"));
        QCOMPARE(mainWindow.workspace().sourceView().directory(), f.tree.path("quelle"));
        QCOMPARE(mainWindow.workspace().targetView().directory(), f.tree.path("ziel"));
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->columnWidth(0), 50);
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->columnWidth(1), 200);
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->columnWidth(2), 90);
        QCOMPARE(headerTexts(control<QTableView>(mainWindow, "resultsGrid")),
                 (QStringList{"Art", "Path", "Name"}));
        QCOMPARE(control<FolderChooser>(mainWindow, "folderChooser")->root(), ChooserRoot::desktop);
        QCOMPARE(control<QLabel>(mainWindow, "statusLabel")->text(), QString("bereit"));
        QVERIFY(control<QCheckBox>(mainWindow, "excludeExceptionsBox")->isChecked());
        // Pending events run first, so that a listing requested too early would have arrived by
        // now. Without this the two checks for 0 could pass merely because nothing had been
        // processed yet.
        ProgramFixture::settle();
        QCOMPARE(mainWindow.workspace().sourceListing().count(), std::size_t{0});
        QCOMPARE(control<QListView>(mainWindow, "sourceListing")->model()->rowCount(), 0);

        // From here the listings are filled: folders would stand in brackets, and "A.txt" precedes
        // "b.txt" although it was created second.
        f.program->start();
        ProgramFixture::settle();
        QCOMPARE(lines(control<QListView>(mainWindow, "sourceListing")->model()),
                 (QStringList{"[.]", "[..]", "A.txt", "b.txt"}));
        QCOMPARE(lines(control<QListView>(mainWindow, "targetListing")->model()),
                 (QStringList{"[.]", "[..]", "z.txt"}));
        // Besides the directory itself, the folder box must have its current line on the job's
        // folder, shown by its last name only and not by its whole path.
        const QModelIndex current =
            control<FolderViewBox>(mainWindow, "sourceFolders")->currentIndex();
        QCOMPARE(current.data().toString(), QString("quelle"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void exceptionsAreLoadedBeforeTheFirstListing() {
        ProgramFixture f;
        f.tree.file("quelle/keep.txt");
        f.tree.file("quelle/drop.tmp");
        f.tree.folder("quelle/Temp");
        // A mask is matched against the line as the listing shows it, and folder lines carry
        // brackets. "[[]" is a set holding only "[", so "[[]Temp]" matches the line "[Temp]". A
        // plain "[Temp]" would be a set of letters and match a single character.
        f.tree.file("config/morvexaus.txt", "*.tmp\r\n[[]Temp]\r\n");
        auto store = f.store();
        store.writeJob(1, "Job", f.tree.path("quelle"), f.tree.path("quelle"));
        store.writeCurrentJobName("Job");
        MainWindow& mainWindow = f.start();
        // Neither "drop.tmp" nor "[Temp]" appears, so the masks were in force when this first
        // listing was made.
        QCOMPARE(lines(control<QListView>(mainWindow, "sourceListing")->model()),
                 (QStringList{"[.]", "[..]", "keep.txt"}));
        QVERIFY(f.dialogs.errors.isEmpty());

        // The box starts checked, so this click turns the exclusion off. The listing is then made
        // again without the masks, and both hidden lines come back.
        control<QCheckBox>(mainWindow, "excludeExceptionsBox")->click();
        ProgramFixture::settle();
        QCOMPARE(lines(control<QListView>(mainWindow, "sourceListing")->model()),
                 (QStringList{"[.]", "[..]", "[Temp]", "drop.tmp", "keep.txt"}));
    }

    void malformedMaskIsShownAndTheWindowStillOpens() {
        ProgramFixture f;
        f.tree.file("quelle/a.txt");
        // The set opened by "[" is never closed, which makes the mask invalid.
        f.tree.file("config/morvexaus.txt", "[abc\r\n");
        auto store = f.store();
        store.writeJob(1, "Job", f.tree.path("quelle"), f.tree.path("quelle"));
        store.writeCurrentJobName("Job");
        MainWindow& mainWindow = f.start();
        QVERIFY(mainWindow.isVisible());
        QCOMPARE(f.dialogs.errors, QStringList{"'[abc' ist eine ungültige Maske für (5)"});
        // With an invalid mask the listing stays wholly empty: even the lines "[.]" and "[..]",
        // which the other listings begin with, are missing.
        QCOMPARE(control<QListView>(mainWindow, "sourceListing")->model()->rowCount(), 0);
    }

    void firstStartWithoutSettings() {
        ProgramFixture f;
        // Without the exceptions file its read fails during start-up, which gives the one error
        // expected at the end of this test.
        QFile::remove(QString::fromStdString(f.tree.path("config/morvexaus.txt")));
        // Held only for its constructor and destructor: no file named "morvex" may lie beside the
        // test program, or the caption would show that file's version instead of 0.0.0.0.
        VersionFile none;
        MainWindow& mainWindow = f.create();
        QCOMPARE(mainWindow.size(), QSize(kMainWindowWidth, kMainWindowHeight));
        // With no stored bounds the window is centred in the part of the primary screen that
        // panels and task bars leave free.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(mainWindow.geometry().center(), screen.center());
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->count(), 0);
        QVERIFY(control<PathField>(mainWindow, "sourceField")->path().empty());
        QCOMPARE(mainWindow.workspace().sourceView().directory(),
                 morvex::platform::currentFolder());
        // The kind column is wider than designed where its kinds need it (PassOutcomeTest).
        QVERIFY(control<QTableView>(mainWindow, "resultsGrid")->columnWidth(0) >= 39);
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->columnWidth(1), 261);
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->columnWidth(2), 127);
        QCOMPARE(mainWindow.windowTitle(), QString("morvex 0.0.0.0"));
        // The default size is also the smallest one. Qt raises a smaller resize() to this minimum,
        // so sizes used in these tests must not lie below it if they are to be compared exactly.
        QCOMPARE(mainWindow.minimumSize(), QSize(kMainWindowWidth, kMainWindowHeight));
        // Creating the window only reads: the settings file must not come into being before
        // something is saved.
        QVERIFY(!QFile::exists(QString::fromStdString(f.tree.path("config/morvex.ini"))));
        // No exceptions file yet: its window says so during start-up, and start-up goes on.
        QCOMPARE(f.dialogs.errors,
                 QStringList{QString::fromStdString("Datei " + f.tree.path("config/morvexaus.txt") +
                                                    " kann nicht geöffnet werden.")});
    }

    void captionShowsTheVersionOfTheFileNamedMorvex() {
        // Declared outside both blocks so that the file outlives the fixture in each. The caption
        // is set on creation, so every version needs a new fixture after the file has been put in
        // place.
        VersionFile beside;
        {
            beside.copyFrom(MORVEX_PROGRAM_FILE);
            ProgramFixture f;
            QCOMPARE(f.create().windowTitle(), QString("morvex " MORVEX_PROJECT_VERSION));
        }
        {
            // The marker stands behind other bytes, so it has to be searched for and not just read
            // at the start of the file. 40000 lies above 32767, so a part read as a signed 16-bit
            // number would come out negative.
            const auto marker = makeVersionMarker({2, 0, 0, 40000});
            // The size is passed along because a QByteArray made from the pointer alone would end
            // at the first zero byte of the marker.
            beside.write(QByteArray("some bytes first ") +
                         QByteArray(reinterpret_cast<const char*>(marker.data()), marker.size()));
            ProgramFixture f;
            QCOMPARE(f.create().windowTitle(), QString("morvex 2.0.0.40000"));
        }
    }

    void resultsViewButtonSwitchesTheResultsView() {
        ProgramFixture f;
        MainWindow& mainWindow = f.start();
        QCOMPARE(control<QPushButton>(mainWindow, "resultsViewButton")->text(), QString("Auswahl"));
        QVERIFY(control<QTableView>(mainWindow, "resultsGrid")->isVisible());
        QVERIFY(!control<QListView>(mainWindow, "resultPaths")->isVisible());
        // The button names the view that the next click brings. It starts as "Auswahl" with a
        // capital, but a click back to the grid sets "auswahl" in small letters, so the captions
        // are compared as they stand.
        const QString captions[] = {"alle", "auswahl", "alle"};
        for (int click = 0; click < 3; ++click) {
            control<QPushButton>(mainWindow, "resultsViewButton")->click();
            // The grid is shown at start, so clicks 0 and 2 bring the path list and click 1 brings
            // the grid back. Exactly one of the two is visible after each click.
            const bool listShown = click % 2 == 0;
            QCOMPARE(control<QPushButton>(mainWindow, "resultsViewButton")->text(),
                     captions[click]);
            QCOMPARE(control<QListView>(mainWindow, "resultPaths")->isVisible(), listShown);
            QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->isVisible(), !listShown);
        }
    }

    // A FIFO waits for a writer and /dev/zero never ends: the program starts at once with
    // the defaults and the read errors of both files.
    void settingsAndMaskFilesThatAreNoFilesNeverHangTheStart() {
        for (const bool fifo : {true, false}) {
            ProgramFixture f;
            for (const char* name : {"config/morvex.ini", "config/morvexaus.txt"}) {
                // The name has to be free before a FIFO or a link can be made under it. Removing a
                // file that isn't there does no harm.
                QFile::remove(QString::fromStdString(f.tree.path(name)));
                fifo ? f.tree.fifo(name) : f.tree.link(name, "/dev/zero");
            }
            MainWindow& mainWindow = f.start();
            QVERIFY(mainWindow.isVisible());
            QCOMPARE(control<QComboBox>(mainWindow, "jobList")->count(), 0);
            QCOMPARE(f.dialogs.errors.size(), 2);
            // The settings file is reported first and the masks second, so the index tells which
            // file an error belongs to. Of the first message only the beginning with the path is
            // compared.
            QVERIFY(f.dialogs.errors[0].startsWith(QString::fromStdString(
                "Die Einstellungsdatei " + f.tree.path("config/morvex.ini"))));
            QCOMPARE(f.dialogs.errors[1],
                     QString::fromStdString("Datei " + f.tree.path("config/morvexaus.txt") +
                                            " kann nicht geöffnet werden."));
        }
    }

    void storedBoundsAreLimitedToTheScreen() {
        ProgramFixture f;
        // Written as raw text so that the extreme numbers reach the reader unchanged. 2147483647
        // is the largest 32-bit int: adding a positive position to it would overflow, so the
        // limits must be applied without such a sum.
        f.tree.file("config/morvex.ini",
                    "[Pos]\r\nTop=2000000000\r\nLeft=-2000000000\r\nHeight=2000000000\r\n"
                    "Width=2147483647\r\n");
        MainWindow& mainWindow = f.start();
        const QRect screen = QGuiApplication::primaryScreen()->availableVirtualGeometry();
        // On a screen smaller than the window's minimum size the minimum wins, hence the larger of
        // the two as the bound.
        QVERIFY(mainWindow.height() <= std::max(screen.height(), kMainWindowHeight));
        QVERIFY(mainWindow.width() <= std::max(screen.width(), kMainWindowWidth));
        QVERIFY(mainWindow.y() <= screen.bottom());
        // The left edge may lie outside the screen, but by no more than one screen width. A stored
        // Left of -2000000000 therefore has to be raised.
        QVERIFY(mainWindow.x() >= screen.left() - screen.width());
    }

    void closeSavesBoundsCurrentJobAndColumnWidths() {
        ProgramFixture f;
        f.tree.folder("q");
        f.store().writeJob(1, "Fotos", f.tree.path("q"), f.tree.path("q"));
        MainWindow& mainWindow = f.start();
        mainWindow.move(70, 40);
        mainWindow.resize(900, 480);
        // No stored job has this name. Closing saves the text of the job list as it stands,
        // without checking that such a job exists.
        mainWindow.jobs().setJobListText("nirgends");
        control<QTableView>(mainWindow, "resultsGrid")->setColumnWidth(0, 44);
        control<QTableView>(mainWindow, "resultsGrid")->setColumnWidth(1, 300);
        // A width of 0 is a valid setting and must come back as 0, not be taken for a missing
        // value and replaced by the default of 127.
        control<QTableView>(mainWindow, "resultsGrid")->setColumnWidth(2, 0);
        control<QPushButton>(mainWindow, "quitButton")->click();
        QVERIFY(!mainWindow.isVisible());
        QVERIFY(f.dialogs.errors.isEmpty());
        const auto store = f.store();
        const auto bounds = store.readWindowBounds();
        QCOMPARE(bounds.top, 40);
        QCOMPARE(bounds.left, 70);
        QCOMPARE(bounds.height, 480);
        QCOMPARE(bounds.width, 900);
        QCOMPARE(store.readCurrentJobName(), std::string("nirgends"));
        const auto widths = store.readColumnWidths();
        QCOMPARE(widths.art, 44);
        QCOMPARE(widths.path, 300);
        QCOMPARE(widths.name, 0);
    }

    void refusedSaveAsksBeforeClosing() {
        ProgramFixture f;
        // The window starts with a usable config folder, so no error is recorded yet. Only then is
        // the folder moved to a place that can't be written, which makes the save on closing the
        // first failure.
        MainWindow& mainWindow = f.start();
        // Below a regular file nothing can be written, whoever runs the test.
        f.tree.file("blocker");
        f.setConfigFolder(f.tree.path("blocker/config"));
        // With "no" as the answer the window stays open despite the failed save. The question is
        // asked once, after the error has been shown.
        f.dialogs.answerYes = false;
        mainWindow.close();
        QVERIFY(mainWindow.isVisible());
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors[0].startsWith("In "));
        QVERIFY(f.dialogs.errors[0].endsWith(" kann nicht geschrieben werden."));
        QCOMPARE(f.dialogs.questions.size(), 1);

        f.dialogs.answerYes = true;
        // Each close tries to save again, so the error is shown a second time, but now the answer
        // "yes" lets the window go without its settings saved.
        mainWindow.close();
        QVERIFY(!mainWindow.isVisible());
        QCOMPARE(f.dialogs.errors.size(), 2);
    }

    void resizeMovesTheControlPanelButNotTheNewestLabel() {
        ProgramFixture f;
        MainWindow& mainWindow = f.start();
        // Both measurements start from a known size, and settle() lets the layout finish before
        // the positions are noted.
        mainWindow.resize(kMainWindowWidth, kMainWindowHeight);
        ProgramFixture::settle();
        const QList<QWidget*> moving =
            controls(mainWindow, {"jobList", "sourceField", "newJobButton", "backupButton",
                                  "excludeExceptionsBox", "verifyCopiesBox", "compareContentsBox",
                                  "webLink", "helpButton", "quitButton"});
        std::vector<int> before;
        for (QWidget* w : moving) before.push_back(w->x());
        const QRect newestLabel = control<QLabel>(mainWindow, "newestLabel")->geometry();
        const QRect grid = control<QTableView>(mainWindow, "resultsGrid")->geometry();
        const QRect listing = control<QListView>(mainWindow, "sourceListing")->geometry();
        const int bar = control<QProgressBar>(mainWindow, "progressBar")->height();
        const QRect views = control<FolderViewBox>(mainWindow, "sourceFolders")->geometry();
        const int folderArea = control<QWidget>(mainWindow, "folderArea")->width();

        mainWindow.resize(kMainWindowWidth + 100, kMainWindowHeight + 50);
        ProgramFixture::settle();
        for (qsizetype i = 0; i < moving.size(); ++i) {
            // x() counts from the parent widget's left edge, so the 100 pixels show that each
            // control moves within its parent and not merely together with the window.
            QCOMPARE(moving[i]->x(), before[i] + 100);
        }
        QCOMPARE(control<QLabel>(mainWindow, "newestLabel")->geometry(), newestLabel);
        // The folder area keeps its width, so the extra 100 pixels go to the results grid. The
        // extra 50 in height go to grid, listing and progress bar, while the folder box and the
        // control panel keep theirs.
        QCOMPARE(control<QWidget>(mainWindow, "folderArea")->width(), folderArea);
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->width(), grid.width() + 100);
        QCOMPARE(control<QTableView>(mainWindow, "resultsGrid")->height(), grid.height() + 50);
        QCOMPARE(control<QListView>(mainWindow, "sourceListing")->height(), listing.height() + 50);
        QCOMPARE(control<QProgressBar>(mainWindow, "progressBar")->height(), bar + 50);
        QCOMPARE(control<FolderViewBox>(mainWindow, "sourceFolders")->geometry(), views);
        QCOMPARE(control<AnchoredPanel>(mainWindow, "controlPanel")->height(), 161);
    }

    // Gives one row per case to splitterRule(), which runs once for each. The column names and
    // types must match the QFETCH lines there, or the fetch fails at run time.
    void splitterRule_data() {
        QTest::addColumn<int>("oldWidth");
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("newWidth");
        QTest::newRow("widened") << 9 << 40 << true << 49;
        // 9 + 21 = 30 still snaps shut, while 9 + 22 = 31 in the next row is kept: the limit
        // itself belongs to the closed side.
        QTest::newRow("30 or less snaps to 0") << 9 << 21 << true << 0;
        QTest::newRow("just over 30 stays") << 9 << 22 << true << 31;
        // 281 - 260 = 21 is again not above 30, so the control closes whether it was widened or
        // narrowed to get there.
        QTest::newRow("narrowed below 30") << 281 << -260 << true << 0;
        // 281 + 1000 would go past the neighbour on the right, which is 429 wide. It must keep 30,
        // so the result is limited to 281 + 429 - 30 = 680.
        QTest::newRow("limited so 30 stay on the right") << 281 << 1000 << true << 281 + 429 - 30;
        // Without a movement the snap to 0 doesn't apply: a width of 9 is raised to 30, and one
        // already above that stays as it is.
        QTest::newRow("a click lifts a narrow control to 30") << 9 << 0 << false << 30;
        QTest::newRow("a click leaves a wide control") << 281 << 0 << false << 281;
    }
    void splitterRule() {
        QFETCH(int, oldWidth);
        QFETCH(int, distance);
        QFETCH(bool, moved);
        QFETCH(int, newWidth);
        QCOMPARE(draggedWidth(oldWidth, distance, 429, moved), newWidth);
    }

    void splitterResizesTheBarThenTheFolderArea() {
        ProgramFixture f;
        MainWindow& mainWindow = f.start();
        mainWindow.resize(kMainWindowWidth, kMainWindowHeight);
        ProgramFixture::settle();
        // The first drag acts on the progress bar. Five more pixels leave it at 30 or less, so it
        // snaps to 0, and the folder area keeps its 281.
        drag(control<SplitterBar>(mainWindow, "splitter"), 5);
        ProgramFixture::settle();
        QCOMPARE(control<QProgressBar>(mainWindow, "progressBar")->width(), 0);
        QCOMPARE(control<QWidget>(mainWindow, "folderArea")->width(), 281);
        // Now that the progress bar is closed, the same splitter widens the folder area: 281 + 40
        // = 321. The results area gives up the space, and 3 pixels belong to neither area.
        drag(control<SplitterBar>(mainWindow, "splitter"), 40);
        ProgramFixture::settle();
        QCOMPARE(control<QProgressBar>(mainWindow, "progressBar")->width(), 0);
        QCOMPARE(control<QWidget>(mainWindow, "folderArea")->width(), 321);
        QCOMPARE(control<QWidget>(mainWindow, "resultsArea")->width(), kMainWindowWidth - 321 - 3);
    }

    void focusOrderThroughTheControlPanel() {
        ProgramFixture f;
        MainWindow& mainWindow = f.start();
        const QList<QWidget*> order = controls(
            mainWindow, {"newJobButton", "backupButton", "checkButton", "jobList", "sourceField",
                         "targetField", "copyButton", "quitButton", "deleteJobButton",
                         "changeJobButton", "resultsViewButton", "helpButton", "exceptionsButton",
                         "excludeExceptionsBox", "verifyCopiesBox", "compareContentsBox"});
        QList<QWidget*> seen;
        // The focus chain is a ring through all widgets of the window, including ones not listed
        // here. The walk skips those, notes each listed control at its first visit and ends when
        // the last has been met, so every name in the list must be in this window's chain.
        for (QWidget* w = control<QPushButton>(mainWindow, "newJobButton");
             seen.size() < order.size(); w = w->nextInFocusChain()) {
            if (order.contains(w) && !seen.contains(w)) seen << w;
        }
        QCOMPARE(seen, order);
    }

    void webLinkOpensItsAddress() {
        ProgramFixture f;
        MainWindow& mainWindow = f.start();
        UrlCatcher catcher;
        // Both schemes are caught, because the label's text may lead to either and an uncaught one
        // would open a real browser.
        for (const char* scheme : {"http", "https"}) {
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        }
        emit control<LinkLabel>(mainWindow, "webLink")->clicked();
        // Done before the checks, because a failing check leaves the function at once and would
        // skip this clean-up.
        for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
        QVERIFY(catcher.opened.isValid());
        QCOMPARE(catcher.opened,
                 QUrl::fromUserInput(control<LinkLabel>(mainWindow, "webLink")->text()));
        QVERIFY(control<LinkLabel>(mainWindow, "webLink")->font().underline());
    }

    void helpAndExceptionsWindowsShowModally() {
        ProgramFixture f;
        MainWindow& mainWindow = f.start();
        QStringList shown;
        // Takes the place of running the dialog: it notes the window's name and returns a result
        // immediately. A real modal window would hold up click() until somebody closed it.
        f.dialogs.modal = [&](QDialog& window) {
            shown << window.objectName();
            return int(QDialog::Rejected);
        };
        control<QPushButton>(mainWindow, "helpButton")->click();
        control<QPushButton>(mainWindow, "exceptionsButton")->click();
        QCOMPARE(shown, (QStringList{"helpWindow", "exceptionsWindow"}));
    }

    void typingInTheJobListSelectsTheCompletedJob() {
        ProgramFixture f;
        f.tree.folder("a/q");
        f.tree.folder("a/z");
        f.tree.folder("f");
        auto store = f.store();
        store.writeJob(1, "Fotos", f.tree.path("f"), f.tree.path("f"));
        store.writeJob(2, "Akten", f.tree.path("a/q"), f.tree.path("a/z"));
        MainWindow& mainWindow = f.start();
        // No current job was stored, so the fields start empty and the paths checked below can
        // only come from the typing.
        QVERIFY(control<PathField>(mainWindow, "sourceField")->path().empty());
        mainWindow.activateWindow();
        control<QComboBox>(mainWindow, "jobList")->setFocus();
        // The keys go to the line edit inside the combo box. "Ak" is completed to "Akten", and the
        // completed job is loaded as if it had been picked, without Enter.
        QTest::keyClicks(control<QComboBox>(mainWindow, "jobList")->lineEdit(), "Ak");
        ProgramFixture::settle();
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentText(), QString("Akten"));
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("a/q"));
        QCOMPARE(mainWindow.workspace().targetView().directory(), f.tree.path("a/z"));

        // A view moved by hand goes back to the job's folder when the job is picked again.
        mainWindow.workspace().sourceView().setDirectory(f.tree.root());
        control<QComboBox>(mainWindow, "jobList")->setCurrentIndex(0);
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the test sends it itself. Index 0 is "Akten", which sorts before "Fotos".
        emit control<QComboBox>(mainWindow, "jobList")->activated(0);
        QCOMPARE(mainWindow.workspace().sourceView().directory(), f.tree.path("a/q"));
    }

    void enterOnAFolderLineMovesTheView() {
        ProgramFixture f;
        f.tree.folder("q/Sub");
        f.tree.file("q/Sub/inner.txt");
        f.store().writeJob(1, "Job", f.tree.path("q"), f.tree.path("q"));
        f.store().writeCurrentJobName("Job");
        MainWindow& mainWindow = f.start();
        auto* view = control<FolderViewBox>(mainWindow, "sourceFolders");
        const auto* model = view->model();
        // Stays -1 if no line reads "Sub", and the check after the loop then stops the test before
        // an invalid index is used.
        int sub = -1;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == "Sub") sub = row;
        }
        QVERIFY(sub >= 0);
        // Moving the current line alone must not change the directory. Only the Return key below
        // takes the folder, as the checks before and after it show.
        view->setCurrentIndex(model->index(sub, 0));
        QCOMPARE(mainWindow.workspace().sourceView().directory(), f.tree.path("q"));
        QTest::keyClick(view, Qt::Key_Return);
        ProgramFixture::settle();
        QCOMPARE(mainWindow.workspace().sourceView().directory(), f.tree.path("q/Sub"));
        QCOMPARE(lines(control<QListView>(mainWindow, "sourceListing")->model()),
                 (QStringList{"[.]", "[..]", "inner.txt"}));
        QCOMPARE(view->currentIndex().data().toString(), QString("Sub"));
    }
};

// The initialiser runs with the other static data, so the class is registered without a call from
// elsewhere. The variable itself is needed only to make that happen.
static const bool registered = uitest::add<MainWindowTest>("MainWindowTest");

#include "MainWindowTest.moc"
