// The drive of a job's target pulled out, its mount point a plain folder again: on a real X
// server, by real clicks, "prüfen" and "sichern" ask first, "Nein" writes nothing, and "Ja"
// takes the new drive and backs up onto it.

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "FindControl.h"
#include "PluggedDrive.h"
#include "ProgramFixture.h"
#include "RealInput.h"
#include "ShownLines.h"
#include "UiTest.h"

namespace {

constexpr int kDeadlineMs = 10'000;

bool statusReads(const MainWindow& window, const QString& text) {
    const auto* status = control<QLabel>(window, "statusLabel");
    return QTest::qWaitFor([&] { return status->text() == text; }, kDeadlineMs);
}

bool asked(const FakeDialogs& dialogs, qsizetype questions) {
    return QTest::qWaitFor(
        [&] { return dialogs.questions.size() == questions && !QApplication::activeModalWidget(); },
        kDeadlineMs);
}

}  // namespace

class TargetDriveRealInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs a real X server");
        if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("needs xdotool");
    }

    void theNewDriveIsTakenOnlyByThePersonsYes() {
        ProgramFixture f;
        f.dialogs.realQuestions = true;
        PluggedDrive drive(f);
        if (!drive.mounted()) QSKIP("no tmpfs can be mounted here (not root)");
        MainWindow& window = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto& backup = *control<QPushButton>(window, "backupButton");
        auto& check = *control<QPushButton>(window, "checkButton");
        QVERIFY(click(window, backup));
        QVERIFY(statusReads(window, "fertig"));

        QVERIFY(drive.unplug());
        qsizetype questions = 0;
        for (QPushButton* button : {&check, &backup}) {
            clickInNextBox(QMessageBox::No);
            QVERIFY(click(window, *button));
            QVERIFY(asked(f.dialogs, ++questions));
            QTest::qWait(200);
            QVERIFY(f.tree.list("laufwerk/ziel").empty());
            // The target listing shows the empty mount point, not what the drive held.
            QCOMPARE(lines(control<QListView>(window, "targetListing")->model()),
                     QStringList({"[.]", "[..]"}));
            QCOMPARE(button->text(), button == &check ? QString("prüfen") : QString("sichern"));
        }
        QVERIFY(f.dialogs.questions[0].contains(
            "Das Ziel von \u201EFotos\u201C liegt nicht mehr auf demselben Laufwerk"));

        clickInNextBox(QMessageBox::Yes);
        QVERIFY(click(window, backup));
        QVERIFY(asked(f.dialogs, ++questions));
        QVERIFY(QTest::qWaitFor([&] { return f.tree.exists("laufwerk/ziel/a.txt"); }, kDeadlineMs));
        QVERIFY(statusReads(window, "fertig"));
        QCOMPARE(f.tree.read("laufwerk/ziel/a.txt"), std::string("a"));
        // The drive is the job's now: the next pass asks nothing.
        QVERIFY(click(window, check));
        QVERIFY(statusReads(window, "fertig"));
        QTest::qWait(200);
        QCOMPARE(f.dialogs.questions.size(), questions);
        QVERIFY(f.dialogs.errors.isEmpty());
    }
};

static const bool registered = uitest::add<TargetDriveRealInputTest>("TargetDriveRealInputTest");

#include "TargetDriveRealInputTest.moc"
