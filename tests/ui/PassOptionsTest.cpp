// The options of a pass beside the masks: "Kopien überprüfen", each stored job's own setting
// kept in the state file, and "Inhalte", which makes "prüfen" compare what equal times hide.
// Both fit the designed control panel whole.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "UiTest.h"
#include "settings/JobStates.h"

namespace {

constexpr std::int64_t kTen = 1'700'000'000;

bool storedVerify(const std::string& job) {
    return morvex::settings::readJobStates().states.options(job).verify;
}

QStringList kindsInGrid(const MainWindow& window) {
    const auto* grid = control<QTableView>(window, "resultsGrid");
    QStringList kinds;
    // The last row is the empty one that trails the results.
    for (int row = 0; row + 1 < grid->model()->rowCount(); ++row)
        kinds << grid->model()->index(row, 0).data().toString();
    return kinds;
}

// Alt, the current job, and Fotos, whose copies the state file says to verify.
void storeTwoJobs(ProgramFixture& f) {
    f.tree.file("quelle/a.txt", "a", kTen);
    f.tree.folder("ziel");
    auto store = f.store();
    store.writeJob(1, "Alt", f.tree.path("quelle"), f.tree.path("ziel"));
    store.writeJob(2, "Fotos", f.tree.path("quelle"), f.tree.path("ziel"));
    store.writeCurrentJobName("Alt");
    f.tree.file("config/morvexstand.txt", "Fotos\toptionen\tüberprüfen\n");
}

void selectJob(MainWindow& window, Qt::Key key) {
    auto* jobList = control<QComboBox>(window, "jobList");
    jobList->setFocus();
    QTest::keyClick(jobList, key);
}

}  // namespace

class PassOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void theVerifySettingIsEachStoredJobsOwn() {
        ProgramFixture f;
        storeTwoJobs(f);
        MainWindow& mainWindow = f.start();
        auto* box = control<QCheckBox>(mainWindow, "verifyCopiesBox");
        QVERIFY(box->isEnabled());
        QVERIFY(!box->isChecked());
        selectJob(mainWindow, Qt::Key_Down);
        QVERIFY(box->isChecked());
        selectJob(mainWindow, Qt::Key_Up);
        QVERIFY(!box->isChecked());

        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(storedVerify("Alt"));
        QVERIFY(storedVerify("Fotos"));
        // The file is read again before it is written: a change made meanwhile stays.
        QVERIFY(!morvex::settings::changeJobStates(
            [](morvex::settings::JobStates& states) { states.setOptions("Fotos", {}); }));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!storedVerify("Alt"));
        QVERIFY(!storedVerify("Fotos"));
        QVERIFY(f.dialogs.errors.isEmpty());

        // A name that is no stored job's has no setting to show or keep.
        QTest::keyClicks(control<QComboBox>(mainWindow, "jobList")->lineEdit(), "xyz");
        ProgramFixture::settle();
        QVERIFY(!box->isEnabled());
        QVERIFY(!box->isChecked());
    }

    void aStateFileThatCantBeWrittenLeavesTheBoxAsTheJobKeepsIt() {
        ProgramFixture f;
        storeTwoJobs(f);
        MainWindow& mainWindow = f.start();
        // Below a regular file nothing can be written, whoever runs the test.
        f.tree.file("blocker");
        f.setConfigFolder(f.tree.path("blocker/config"));
        auto* box = control<QCheckBox>(mainWindow, "verifyCopiesBox");
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors[0].startsWith("\"Kopien überprüfen\" wurde nicht gespeichert: "),
                 qPrintable(f.dialogs.errors[0]));
        QVERIFY(!box->isChecked());
    }

    // A backup of a job that verifies says so at its end; one that doesn't, doesn't.
    void theBackupOfAJobThatVerifiesReadsItsCopiesBack() {
        ProgramFixture f;
        storeTwoJobs(f);
        f.tree.file("quelle/b.txt", "b", kTen);
        MainWindow& mainWindow = f.start();
        auto* summary = control<QLabel>(mainWindow, "summaryLine");
        auto* backup = control<QPushButton>(mainWindow, "backupButton");
        QTest::mouseClick(backup, Qt::LeftButton);
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QVERIFY2(!summary->text().contains("überprüft"), qPrintable(summary->text()));

        f.tree.file("quelle/c.txt", "c", kTen);
        selectJob(mainWindow, Qt::Key_Down);
        QTest::mouseClick(backup, Qt::LeftButton);
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QVERIFY2(summary->text().endsWith("; 1 Kopie überprüft"), qPrintable(summary->text()));
        QCOMPARE(f.tree.read("ziel/c.txt"), std::string("c"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // Not kept with the job: a check by contents reads every file, and is asked for anew.
    void theContentsBoxMakesTheCheckCompareWhatEqualTimesHide() {
        ProgramFixture f;
        storeTwoJobs(f);
        f.tree.file("ziel/a.txt", "A", kTen);
        MainWindow& mainWindow = f.start();
        auto* check = control<QPushButton>(mainWindow, "checkButton");
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(kindsInGrid(mainWindow), QStringList());

        auto* contents = control<QCheckBox>(mainWindow, "compareContentsBox");
        QVERIFY(!contents->isChecked());
        QTest::mouseClick(contents, Qt::LeftButton);
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(kindsInGrid(mainWindow), QStringList{"inhalt"});
        // A backup copies by times alone: the check box asks "prüfen" only.
        QTest::mouseClick(control<QPushButton>(mainWindow, "backupButton"), Qt::LeftButton);
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(kindsInGrid(mainWindow), QStringList());
        QCOMPARE(f.tree.read("ziel/a.txt"), std::string("A"));
        selectJob(mainWindow, Qt::Key_Down);
        QVERIFY(contents->isChecked());
    }

    // At the designed size each box shows its caption whole and covers no other control.
    void theBoxesFitTheDesignedPanel() {
        ProgramFixture f;
        MainWindow& mainWindow = f.start();
        mainWindow.resize(kMainWindowWidth, kMainWindowHeight);
        ProgramFixture::settle();
        const auto* panel = control<AnchoredPanel>(mainWindow, "controlPanel");
        for (const char* name : {"verifyCopiesBox", "compareContentsBox"}) {
            const auto* box = control<QCheckBox>(mainWindow, name);
            QVERIFY2(box->width() >= box->sizeHint().width(), name);
            QVERIFY2(panel->rect().contains(box->geometry()), name);
            for (const QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == box || !other->isVisible()) continue;
                QVERIFY2(!other->geometry().intersects(box->geometry()),
                         qPrintable(QString(name) + " covers " + other->objectName()));
            }
        }
    }
};

static const bool registered = uitest::add<PassOptionsTest>("PassOptionsTest");

#include "PassOptionsTest.moc"
