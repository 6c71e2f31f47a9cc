// The main window keeps the engine's promises: a job switch that an error ended halfway
// runs no pass on a mix of two jobs, job names are matched exactly in letter case, "neu"
// never writes over a stored job, and the window's texts are whole and in German.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include "ChooserScript.h"
#include "FindControl.h"
#include "ProgramFixture.h"
#include "ShownLines.h"
#include "UiTest.h"
#include "ui/FolderViewBox.h"
#include "ui/HelpWindow.h"
#include "ui/PathLabel.h"

namespace {

// Two labels of the control panel that share a pixel, as "first / second"; empty when
// there are none.
QString overlappingLabels(const MainWindow& mainWindow) {
    // The check against itself is left out because a label's rectangle intersects itself. Labels
    // that merely touch share no pixel and pass. The first pair found is returned as text, so a
    // failing comparison names the two labels.
    const QList<QLabel*> labels =
        control<AnchoredPanel>(mainWindow, "controlPanel")->findChildren<QLabel*>();
    for (const QLabel* one : labels) {
        for (const QLabel* other : labels) {
            if (one != other && one->geometry().intersects(other->geometry()))
                return one->text() + " / " + other->text();
        }
    }
    return {};
}

// The names in the order of the list, not of the slots. The unnamed namespace keeps this helper
// apart from the one of the same name in JobCommandsTest.cpp when both are linked into one
// program.
QStringList jobNames(const MainWindow& mainWindow) {
    QStringList names;
    for (int i = 0; i < control<QComboBox>(mainWindow, "jobList")->count(); ++i)
        names << control<QComboBox>(mainWindow, "jobList")->itemText(i);
    return names;
}

}  // namespace

// As in JobCommandsTest, each test that needs the program prepares files and jobs first and starts
// the window afterwards, because the mask file and the stored jobs have to be there when it comes
// up.
class JobPromisesTest : public QObject {
    Q_OBJECT

private slots:
    // The Down key selects Beta; its source listing meets the malformed mask while the
    // selection runs, so the target field still holds Alpha's target. With the filter then
    // switched off, "sichern" must not copy Beta's files into Alpha's target.
    void aJobSwitchEndedByAnErrorRunsNoPass() {
        ProgramFixture f;
        // The mask opens a bracket and never closes it. It is reported when a folder is listed
        // with the filter on, and that is what breaks off the selection.
        f.tree.file("config/morvexaus.txt", "[abc\r\n");
        f.tree.file("alpha/quelle/alpha.txt", "a");
        // The one file in Alpha's target. A pass on the mix of both jobs would put beta.txt beside
        // it, so the folder's listing shows whether anything was copied.
        f.tree.file("alpha/ziel/alt.txt", "alt");
        f.tree.file("beta/quelle/beta.txt", "b");
        f.tree.folder("beta/ziel");
        auto store = f.store();
        store.writeJob(1, "Alpha", f.tree.path("alpha/quelle"), f.tree.path("alpha/ziel"));
        store.writeJob(2, "Beta", f.tree.path("beta/quelle"), f.tree.path("beta/ziel"));
        store.writeCurrentJobName("Alpha");
        MainWindow& mainWindow = f.start();
        // Alpha is listed at the start with the same mask. What that reported is dropped, so that
        // the next check sees the errors of the job switch alone.
        f.dialogs.errors.clear();
        mainWindow.activateWindow();
        control<QComboBox>(mainWindow, "jobList")->setFocus();

        QTest::keyClick(control<QComboBox>(mainWindow, "jobList"), Qt::Key_Down);
        ProgramFixture::settle();
        QCOMPARE(f.dialogs.errors, QStringList{"'[abc' ist eine ungültige Maske für (5)"});
        // Clicked near the left edge, where the box itself is. The middle of a wide check box can
        // lie beyond its caption, and a click there does not toggle it.
        QTest::mouseClick(
            control<QCheckBox>(mainWindow, "excludeExceptionsBox"), Qt::LeftButton, {},
            QPoint(6, control<QCheckBox>(mainWindow, "excludeExceptionsBox")->height() / 2));
        // Makes sure that the click did switch the filter off. With the filter on, the mask could
        // stop the pass and the test would prove nothing about the halfway switch.
        QVERIFY(!control<QCheckBox>(mainWindow, "excludeExceptionsBox")->isChecked());
        f.dialogs.errors.clear();
        control<QPushButton>(mainWindow, "backupButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));

        // One refusal, no file copied and the status still at "bereit": the pass was turned down
        // before it began.
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors[0].startsWith("Die Auswahl des Auftrags wurde nicht beendet"),
                 qPrintable(f.dialogs.errors[0]));
        QCOMPARE(f.tree.list("alpha/ziel"), std::vector<std::string>{"alt.txt"});
        QCOMPARE(control<QLabel>(mainWindow, "statusLabel")->text(), QString("bereit"));

        // Picking the job again, now without the filter, finishes the switch.
        f.dialogs.errors.clear();
        control<QComboBox>(mainWindow, "jobList")->setCurrentIndex(1);
        // The signal is emitted by hand because setCurrentIndex() does not send activated(), and
        // Beta may already be the current entry.
        emit control<QComboBox>(mainWindow, "jobList")->activated(1);
        control<QPushButton>(mainWindow, "backupButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QVERIFY(f.dialogs.errors.isEmpty());
        // The same button now copies from Beta's source to Beta's target, and Alpha's target is
        // still as it was.
        QCOMPARE(f.tree.list("beta/ziel"), std::vector<std::string>{"beta.txt"});
        QCOMPARE(f.tree.list("alpha/ziel"), std::vector<std::string>{"alt.txt"});
    }

    // After the halfway switch, moving both views by hand is the user's own choice.
    void bothViewsMovedByHandMayRunAfterAHalfwaySwitch() {
        ProgramFixture f;
        f.tree.file("config/morvexaus.txt", "[abc\r\n");
        f.tree.file("alpha/quelle/alpha.txt", "a");
        f.tree.folder("alpha/ziel");
        f.tree.file("beta/quelle/beta.txt", "b");
        f.tree.folder("beta/ziel");
        auto store = f.store();
        store.writeJob(1, "Alpha", f.tree.path("alpha/quelle"), f.tree.path("alpha/ziel"));
        store.writeJob(2, "Beta", f.tree.path("beta/quelle"), f.tree.path("beta/ziel"));
        store.writeCurrentJobName("Alpha");
        MainWindow& mainWindow = f.start();
        mainWindow.activateWindow();
        control<QComboBox>(mainWindow, "jobList")->setFocus();
        QTest::keyClick(control<QComboBox>(mainWindow, "jobList"), Qt::Key_Down);
        // The filter goes off after the key press has set off the switch, so the mask can't get in
        // the way of the checks below.
        control<QCheckBox>(mainWindow, "excludeExceptionsBox")->setChecked(false);
        ProgramFixture::settle();
        // From here on the number of errors is the number of refused passes.
        f.dialogs.errors.clear();

        // Return in a folder tree counts as choosing that folder by hand. After the source alone
        // the target is still left over from the unfinished switch, so the first check is refused
        // and the count goes to 1.
        QTest::keyClick(control<FolderViewBox>(mainWindow, "sourceFolders"), Qt::Key_Return);
        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(f.dialogs.errors.size(), 1);
        QTest::keyClick(control<FolderViewBox>(mainWindow, "targetFolders"), Qt::Key_Return);
        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        // Still 1, which is the refusal from before: with both views chosen the second check ran
        // to its end and the status says "fertig".
        QCOMPARE(f.dialogs.errors.size(), 1);
        QCOMPARE(control<QLabel>(mainWindow, "statusLabel")->text(), QString("fertig"));
    }

    // Typed in other letter case, a name stays as typed through Enter and Tab: "löschen" has
    // no slot to delete. With both spellings stored, each reaches its own job.
    void jobNamesAreMatchedExactlyInLetterCase_data() {
        // The jobs are stored in slots 1, 2 and so on; "left" is what remains after "fotos" was
        // typed, the key pressed and "löschen" clicked. With both spellings stored, "fotos" goes
        // and "Fotos" stays.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Enter") << QStringList{"Fotos"} << int(Qt::Key_Return)
                               << QStringList{"Fotos"};
        QTest::newRow("Tab") << QStringList{"Fotos"} << int(Qt::Key_Tab) << QStringList{"Fotos"};
        QTest::newRow("both stored, Enter")
            << QStringList{"Fotos", "fotos"} << int(Qt::Key_Return) << QStringList{"Fotos"};
    }
    void jobNamesAreMatchedExactlyInLetterCase() {
        QFETCH(QStringList, stored);
        QFETCH(int, key);
        QFETCH(QStringList, left);
        ProgramFixture f;
        auto store = f.store();
        for (int i = 0; i < stored.size(); ++i) {
            // The folder number is one less than the slot: "Fotos" in slot 1 gets j0, "fotos" in
            // slot 2 gets j1.
            const std::string folder = "j" + std::to_string(i);
            store.writeJob(i + 1, stored[i].toStdString(), f.tree.folder(folder + "/q"),
                           f.tree.folder(folder + "/z"));
        }
        // No current job is stored, so an empty source field later on means that the typed name
        // has selected nothing.
        MainWindow& mainWindow = f.start();
        mainWindow.activateWindow();
        control<QComboBox>(mainWindow, "jobList")->setFocus();
        QTest::keyClicks(control<QComboBox>(mainWindow, "jobList")->lineEdit(), "fotos");
        ProgramFixture::settle();
        // Sent to the widget that has the focus, as a key on the keyboard would be. focusWidget()
        // returns null while no window of the program is active, which is why the window is
        // activated first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        ProgramFixture::settle();
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentText(), QString("fotos"));
        const bool fotosStored = stored.contains("fotos");
        // With "fotos" stored in slot 2 its source j1/q is shown. With "Fotos" alone the typed
        // name finds no slot and the field stays empty.
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(),
                 fotosStored ? f.tree.path("j1/q") : std::string());

        control<QPushButton>(mainWindow, "deleteJobButton")->click();
        QCOMPARE(jobNames(mainWindow), left);
        // The file is read as well as the list, since a job could vanish from the one and stay in
        // the other.
        QStringList inFile;
        for (const auto& name : f.store().jobNames()) inFile << QString::fromStdString(name);
        QCOMPARE(inFile, left);
    }

    void neuNeverWritesOverAStoredJob() {
        ProgramFixture f;
        // A hand edit left slot 2 free: two names listed, so slot 3 would be next.
        auto store = f.store();
        store.writeJob(1, "Eins", f.tree.folder("1/q"), f.tree.folder("1/z"));
        store.writeJob(3, "Drei", f.tree.folder("3/q"), f.tree.folder("3/z"));
        f.tree.folder("neu/q");
        f.tree.folder("neu/z");
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
        chooser.folders = {f.tree.path("neu/q"), f.tree.path("neu/z")};
        f.dialogs.promptAnswers = {"Neu"};

        control<QPushButton>(mainWindow, "newJobButton")->click();

        // Counting the two listed names and adding one would give slot 3 and overwrite Drei. The
        // new job goes into the gap at slot 2 instead.
        QCOMPARE(f.store().readJobName(3), std::string("Drei"));
        QCOMPARE(f.store().readJobFolders(3).source, f.tree.path("3/q"));
        QCOMPARE(f.store().readJobName(2), std::string("Neu"));
        QCOMPARE(f.store().readJobFolders(2).target, f.tree.path("neu/z"));
        // Sorted by name, the slots appear in the order 3, 1, 2.
        QCOMPARE(jobNames(mainWindow), (QStringList{"Drei", "Eins", "Neu"}));
    }

    void jobListSortsAsAGermanReaderLooksUp() {
        ProgramFixture f;
        auto store = f.store();
        int slot = 1;
        // Stored in an order unlike the expected one. Sorted by bytes the list would read Bank,
        // Zeitung, anton, Ärger, Öl, with capitals before small letters and umlauts last. The
        // expected order ignores case and puts Ä with A, so anton comes before Ärger because n
        // comes before r.
        for (const char* name : {"Zeitung", "Ärger", "anton", "Öl", "Bank"})
            store.writeJob(slot++, name, "", "");
        MainWindow& mainWindow = f.start();
        QCOMPARE(jobNames(mainWindow), (QStringList{"anton", "Ärger", "Bank", "Öl", "Zeitung"}));
    }

    // A screen reader toggles the check box without a click; the filter follows all the same.
    void checkBoxFollowsEveryChangeOfItsState() {
        ProgramFixture f;
        f.tree.file("config/morvexaus.txt", "*.tmp\r\n");
        f.tree.file("quelle/a.tmp");
        f.tree.file("quelle/b.txt");
        // Source and target may be the same folder here, because no pass runs and only the source
        // listing is looked at.
        f.store().writeJob(1, "Job", f.tree.path("quelle"), f.tree.path("quelle"));
        f.store().writeCurrentJobName("Job");
        MainWindow& mainWindow = f.start();
        // The filter is on from the start: a.tmp is in the folder but not in the listing.
        QCOMPARE(lines(control<QListView>(mainWindow, "sourceListing")->model()),
                 (QStringList{"[.]", "[..]", "b.txt"}));

        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(
            control<QCheckBox>(mainWindow, "excludeExceptionsBox"));
        QVERIFY(box && box->actionInterface());
        // The toggle action changes the state and emits toggled(), but not clicked(). A filter
        // tied to clicked() would leave the listing as it was.
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        ProgramFixture::settle();
        QVERIFY(!control<QCheckBox>(mainWindow, "excludeExceptionsBox")->isChecked());
        QCOMPARE(lines(control<QListView>(mainWindow, "sourceListing")->model()),
                 (QStringList{"[.]", "[..]", "a.tmp", "b.txt"}));
    }

    // At the designed size and wider, every caption of the control panel is whole, and the
    // labels beside the fields keep their distance from the right edge as the fields do.
    void controlPanelTextsAreWholeAndFollowTheRightEdge() {
        ProgramFixture f;
        MainWindow& mainWindow = f.start();
        // QAbstractButton takes in the push buttons and the check boxes alike. A button's size
        // hint leaves room for its whole caption, so a narrower button would cut it off.
        for (auto* button :
             control<AnchoredPanel>(mainWindow, "controlPanel")->findChildren<QAbstractButton*>()) {
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
        }
        const struct {
            QLabel* label;
            QWidget* beside;
        } besideFields[] = {{control<QLabel>(mainWindow, "sourceLabel"),
                             control<PathField>(mainWindow, "sourceField")},
                            {control<QLabel>(mainWindow, "targetLabel"),
                             control<PathField>(mainWindow, "targetField")}};
        for (const auto& [label, beside] : besideFields) {
            // right() is the last pixel column inside the label. A label at x 10 with a width of
            // 50 ends at 59, so a field that starts at 60 passes and one that starts at 59 does
            // not.
            QVERIFY2(label->geometry().right() < beside->x(), qPrintable(label->objectName()));
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        }
        QCOMPARE(overlappingLabels(mainWindow), QString());

        const int before[] = {control<QLabel>(mainWindow, "sourceLabel")->x(),
                              control<QLabel>(mainWindow, "targetLabel")->x()};
        // The window grows in width alone. If the labels keep their distance from the right edge,
        // each x grows by the same 100; the events are let through first, so that the new layout
        // is in place when the positions are read.
        mainWindow.resize(kMainWindowWidth + 100, kMainWindowHeight);
        ProgramFixture::settle();
        QCOMPARE(control<QLabel>(mainWindow, "sourceLabel")->x(), before[0] + 100);
        QCOMPARE(control<QLabel>(mainWindow, "targetLabel")->x(), before[1] + 100);
    }

    // Every status shows on one line beside the summary, and the longest summary wraps
    // whole within the results area at the designed size; the folder a pass walks has a
    // line of its own below, shortened in the middle when it is longer than the line.
    void statusAndSummaryShowWholeUnderTheResults_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("summary");
        QTest::newRow("before the first pass") << "bereit"
                                               << "";
        QTest::newRow("during a pass")
            << "in aktion"
            << "12.345 neu, 678 neuer, 0 anders, 3 Fehler; 45,3 MB kopiert";
        QTest::newRow("after a pass")
            << "fertig"
            << "120 neu, 3 neuer, 2 anders, 1 Fehler; 45,3 MB kopiert in 12 s";
        // The longest status and the longest summary together, the row that decides whether the
        // results area is large enough.
        QTest::newRow("after a stop")
            << "abgebrochen"
            << "1.234.567 neu, 123.456 neuer, 123.456 anders, 12.345 Fehler; 1.234,5 GB "
               "kopiert in 1.234 h 59 min";
    }
    void statusAndSummaryShowWholeUnderTheResults() {
        QFETCH(QString, status);
        QFETCH(QString, summary);
        ProgramFixture f;
        MainWindow& mainWindow = f.start();
        auto* statusLabel = control<QLabel>(mainWindow, "statusLabel");
        auto* summaryLine = control<QLabel>(mainWindow, "summaryLine");
        auto* walkedFolder = control<PathLabel>(mainWindow, "walkedFolder");
        // The texts are set directly on the labels without a pass, so that lengths can be tried
        // which no test folder would produce.
        statusLabel->setText(status);
        summaryLine->setText(summary);
        // A path of 376 characters: 11 at the front, 30 times 12 for the repeated folder and 5 at
        // the end. It can't fit on the line, so it has to be shortened.
        walkedFolder->setPath("/home/anna/" + QString("Unterordner/").repeated(30) + "Fotos");
        // New texts make the labels ask for a new layout through posted events. These must be
        // handled before the sizes are read, or the checks would measure the old layout.
        QTest::qWait(0);
        ProgramFixture::settle();

        // Wide enough for the text in one line and less than two lines high: the status is neither
        // cut nor wrapped.
        QVERIFY(statusLabel->width() >= statusLabel->fontMetrics().horizontalAdvance(status));
        QVERIFY(statusLabel->height() < 2 * statusLabel->fontMetrics().lineSpacing());
        // heightForWidth() tells how high the wrapped text is at the width the label really has. A
        // lower label would cut off its last line.
        QVERIFY(summaryLine->height() >= summaryLine->heightForWidth(summaryLine->width()));
        // rect() starts at 0, 0 and so uses the coordinates in which the geometry of the child
        // widgets is given.
        const QRect area = control<QWidget>(mainWindow, "passSummary")->rect();
        // The list needs one element type, and the pointers are to different classes, hence the
        // casts to QWidget.
        for (QWidget* shown :
             {static_cast<QWidget*>(statusLabel), static_cast<QWidget*>(summaryLine),
              static_cast<QWidget*>(walkedFolder)}) {
            QVERIFY2(area.contains(shown->geometry()), qPrintable(shown->objectName()));
        }
        QVERIFY(!statusLabel->geometry().intersects(summaryLine->geometry()));
        QVERIFY(!summaryLine->geometry().intersects(walkedFolder->geometry()));
        // U+2026 is the ellipsis. Finding it in the text while the text still ends in "Fotos"
        // shows that the cut was made before the last folder, which is the part the user looks
        // for.
        QVERIFY(walkedFolder->text().contains(QString(QChar(0x2026))));
        QVERIFY(walkedFolder->text().endsWith("Fotos"));
        // What the line leaves out can still be read in the tool tip, which holds the full path.
        QCOMPARE(walkedFolder->toolTip(), walkedFolder->path());
        QVERIFY(walkedFolder->fontMetrics().horizontalAdvance(walkedFolder->text()) <=
                walkedFolder->contentsRect().width());
    }

    // The help text is taller than its memo at the interface font: a scroll bar reaches the
    // last paragraph, and the OK button covers none of it.
    void helpWindowShowsAllOfItsText() {
        HelpWindow help(nullptr);
        help.show();
        // Until the window is on the screen its layout is not final, and the scroll bar's maximum
        // could still change.
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QScrollBar* bar = control<QTextEdit>(help, "guideText")->verticalScrollBar();
        bar->setValue(bar->maximum());
        ProgramFixture::settle();
        const QTextBlock last = control<QTextEdit>(help, "guideText")->document()->lastBlock();
        // Makes sure that the last block is the closing paragraph, so that the check of the end
        // position below is about real text and not an empty block.
        QVERIFY(last.text().startsWith("Um eine Datei zurückzuholen"));
        QTextCursor end(control<QTextEdit>(help, "guideText")->document());
        end.movePosition(QTextCursor::End);
        // cursorRect() is measured from the top of the visible part, not of the document. With the
        // bar at its maximum, a bottom edge within the viewport's height means that the last line
        // can be read.
        QVERIFY(control<QTextEdit>(help, "guideText")->cursorRect(end).bottom() <=
                control<QTextEdit>(help, "guideText")->viewport()->height());
        // If the whole text fits, the maximum is 0 and there is no bar to check.
        if (bar->maximum() > 0) {
            QVERIFY(bar->isVisible());
            // The bar sits deeper in the text field, so its position is carried over to the window
            // before it is compared with that of the button.
            const QRect barOnWindow(bar->mapTo(&help, QPoint()), bar->size());
            QVERIFY(!barOnWindow.intersects(control<QPushButton>(help, "okButton")->geometry()));
        }
    }

    // Dates in the folder chooser are German whatever the process's locale.
    void folderChooserWritesDatesInGerman() {
        ProgramFixture f;
        f.tree.folder("start/Unterordner");
        f.tree.setTime("start/Unterordner", 1'700'000'000);
        MainWindow& mainWindow = f.start();
        QString shown;
        // Takes the place of the dialog's modal run, which would wait for a user. The lambda
        // writes to the local text by reference, so choose() has to be called while this function
        // is running, as it is below.
        f.dialogs.modal = [&shown](QDialog& window) {
            window.show();
            auto* details = window.findChild<QTreeView*>("treeView");
            // Qt's file model reads folders in the background, so the tree is empty at first. If
            // nothing turns up in time, the text stays empty and the comparison at the end fails.
            const bool listed = QTest::qWaitFor(
                [details] { return details->model()->rowCount(details->rootIndex()) > 0; });
            // Column 3 of the file model is the date of the last change. Row 0 is Unterordner, the
            // one folder created in "start".
            if (listed)
                shown = details->model()->index(0, 3, details->rootIndex()).data().toString();
            // Closes the dialog as if cancelled, so the chooser returns without a choice.
            window.reject();
            return window.result();
        };
        control<FolderChooser>(mainWindow, "folderChooser")->setFolder(f.tree.path("start"));
        control<FolderChooser>(mainWindow, "folderChooser")->choose();
        // The time is read back from the folder in local time, so the expected text fits whatever
        // time zone the test runs in. The locale is named outright and not taken from the process.
        const QDateTime time =
            QFileInfo(QString::fromStdString(f.tree.path("start/Unterordner"))).lastModified();
        QCOMPARE(shown,
                 QLocale(QLocale::German, QLocale::Germany).toString(time, QLocale::ShortFormat));
    }
};

// As in the other test classes, the initialisation does the registering; the value is not used
// further.
static const bool registered = uitest::add<JobPromisesTest>("JobPromisesTest");

#include "JobPromisesTest.moc"
