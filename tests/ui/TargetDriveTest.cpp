// A job whose drive is gone and whose mount point is an empty folder on the system disk: the
// window asks before a pass, "Nein" starts nothing, "Ja" takes the new drive from then on.
// Until a pass runs, the window says when the selected job was last backed up.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <ctime>

#include "FindControl.h"
#include "PluggedDrive.h"
#include "ProgramFixture.h"
#include "UiTest.h"

class TargetDriveTest : public QObject {
    Q_OBJECT

private slots:
    void aPassOntoAnotherDriveWaitsForThePersonsYes() {
        ProgramFixture f;
        PluggedDrive drive(f);
        if (!drive.mounted()) QSKIP("no tmpfs can be mounted here (not root)");
        MainWindow& mainWindow = f.start();
        auto* backup = control<QPushButton>(mainWindow, "backupButton");
        QTest::mouseClick(backup, Qt::LeftButton);
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QVERIFY(f.tree.exists("config/morvexstand.txt"));
        QVERIFY(f.dialogs.questions.isEmpty());

        QVERIFY(drive.unplug());
        auto* status = control<QLabel>(mainWindow, "statusLabel");
        status->setText("vorher");
        QTest::mouseClick(control<QPushButton>(mainWindow, "checkButton"), Qt::LeftButton);
        QCOMPARE(f.dialogs.questions.size(), 1);
        QVERIFY2(f.dialogs.questions[0].contains(
                     "Das Ziel von \u201EFotos\u201C liegt nicht mehr auf demselben Laufwerk"),
                 qPrintable(f.dialogs.questions[0]));
        QCOMPARE(backup->text(), QString("sichern"));
        QCOMPARE(status->text(), QString("vorher"));

        // "Ja" to a check takes the drive as well; the backup then asks nothing.
        f.dialogs.answerYes = true;
        QTest::mouseClick(control<QPushButton>(mainWindow, "checkButton"), Qt::LeftButton);
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(f.dialogs.questions.size(), 2);
        QTest::mouseClick(backup, Qt::LeftButton);
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(f.dialogs.questions.size(), 2);
        QCOMPARE(f.tree.read("laufwerk/ziel/a.txt"), std::string("a"));
        // The new drive is the job's now.
        QTest::mouseClick(control<QPushButton>(mainWindow, "checkButton"), Qt::LeftButton);
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(f.dialogs.questions.size(), 2);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // Under the results, until a pass tells its own summary: when the selected job was last
    // backed up, and how that ended.
    void theSelectedJobsLastBackupStandsUnderTheResults() {
        qputenv("TZ", "UTC0");
        tzset();
        ProgramFixture f;
        f.tree.folder("quelle");
        f.tree.folder("ziel");
        auto store = f.store();
        store.writeJob(1, "Alt", f.tree.path("quelle"), f.tree.path("ziel"));
        store.writeJob(2, "Fotos", f.tree.path("quelle"), f.tree.path("ziel"));
        store.writeCurrentJobName("Alt");
        f.tree.file("config/morvexstand.txt",
                    "Alt\tuuid:A\t/media/A\t1797564600\tfehler\t1\t0\t0\t2\t9\n");
        MainWindow& mainWindow = f.start();
        auto* summary = control<QLabel>(mainWindow, "summaryLine");
        QCOMPARE(summary->text(), QString("zuletzt gesichert: 18.12.2026 03:30, 2 Fehler"));
        auto* jobList = control<QComboBox>(mainWindow, "jobList");
        jobList->setFocus();
        QTest::keyClick(jobList, Qt::Key_Down);
        QCOMPARE(jobList->currentText(), QString("Fotos"));
        QCOMPARE(summary->text(), QString("noch nie gesichert"));
    }
};

static const bool registered = uitest::add<TargetDriveTest>("TargetDriveTest");

#include "TargetDriveTest.moc"
