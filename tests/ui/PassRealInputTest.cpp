// A backup of several gigabytes on a real X server, driven by real mouse clicks and keys
// (xdotool): "abbrechen" and Escape stop it with nothing half-done, a click on "löschen"
// during it does nothing, ever, and the next "sichern" completes the work; a job's verified
// backup shows its proof as it goes. Pictures of the window during and after the backups go
// to the screenshot folder.

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "RealInput.h"
#include "UiTest.h"
#include "settings/JobStates.h"
#include "ui/PathLabel.h"

namespace {

namespace fs = std::filesystem;

// Big enough that a backup is still copying when a click comes; written, not sparse, so
// that every byte is copied.
constexpr int kBigFiles = 3;
constexpr std::size_t kBigFileBytes = std::size_t{1} << 30;
// What the issue allows a stop to take, with the window showing it.
constexpr int kStopDeadlineMs = 5'000;
// A backup of the whole tree on a slow disk.
constexpr int kBackupDeadlineMs = 300'000;
// Large enough that reading each back takes a while, so that the proof can be watched.
constexpr int kVerifiedFiles = 2;

void writeBigFile(const std::string& path, char fill) {
    const std::vector<char> block(std::size_t{1} << 20, fill);
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < kBigFileBytes; written += block.size())
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

// The stored job "Gross", selected, backs up `count` big files in "quelle" into an empty
// "ziel".
void storeBigFilesJob(ProgramFixture& f, int count) {
    f.tree.folder("quelle");
    for (int i = 0; i < count; ++i) {
        writeBigFile(f.tree.path("quelle/gross" + std::to_string(i) + ".bin"),
                     static_cast<char>('a' + i));
    }
    f.tree.folder("ziel");
    f.store().writeJob(1, "Gross", f.tree.path("quelle"), f.tree.path("ziel"));
    f.store().writeCurrentJobName("Gross");
}

bool statusReads(const MainWindow& window, const QString& text, int deadlineMs) {
    const auto* status = control<QLabel>(window, "statusLabel");
    return QTest::qWaitFor([&] { return status->text() == text; }, deadlineMs);
}

// Every file of the target is a whole copy of its source, or not there at all; the target
// holds no name the source doesn't.
QString halfDone(const ProgramFixture& f) {
    for (const std::string& name : f.tree.list("ziel")) {
        const fs::path source = f.tree.path("quelle/" + name);
        const fs::path copy = f.tree.path("ziel/" + name);
        if (!fs::exists(source)) return QString::fromStdString(name) + " is no source's";
        if (fs::is_regular_file(copy) && (fs::file_size(copy) != fs::file_size(source) ||
                                          fs::last_write_time(copy) != fs::last_write_time(source)))
            return QString::fromStdString(name) + " is half done";
    }
    return {};
}

void save(QWidget& window, const char* name) {
    QDir().mkpath(MORVEX_SCREENSHOT_DIR);
    const QString file = QString(MORVEX_SCREENSHOT_DIR) + "/" + name + ".png";
    QVERIFY2(window.grab().save(file), qPrintable(file));
}

}  // namespace

class PassRealInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs a real X server");
        if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("needs xdotool");
    }

    void aLongBackupIsThePersonsToStop() {
        ProgramFixture f;
        f.tree.file("quelle/erste/klein.txt", "klein");
        storeBigFilesJob(f, kBigFiles);
        MainWindow& mainWindow = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        auto& backupButton = *control<QPushButton>(mainWindow, "backupButton");

        QVERIFY(click(mainWindow, backupButton));
        QVERIFY(statusReads(mainWindow, "in aktion", kStopDeadlineMs));
        QCOMPARE(backupButton.text(), QString("abbrechen"));
        QVERIFY(click(mainWindow, backupButton));
        QVERIFY(statusReads(mainWindow, "abgebrochen", kStopDeadlineMs));
        QCOMPARE(halfDone(f), QString());
        QVERIFY(f.tree.list("ziel").size() < 1 + 1 + kBigFiles);

        // "löschen" is clicked during the next backup, which Escape then stops: the job stays.
        QVERIFY(click(mainWindow, backupButton));
        QVERIFY(statusReads(mainWindow, "in aktion", kStopDeadlineMs));
        QVERIFY(click(mainWindow, *control<QPushButton>(mainWindow, "deleteJobButton")));
        QVERIFY(pressKey(mainWindow, "Escape"));
        QVERIFY(statusReads(mainWindow, "abgebrochen", kStopDeadlineMs));
        QCOMPARE(halfDone(f), QString());
        QTest::qWait(200);
        QCOMPARE(f.store().jobNames(), std::vector<std::string>{"Gross"});
        QVERIFY(f.dialogs.questions.isEmpty());

        QVERIFY(click(mainWindow, backupButton));
        const auto* folder = control<PathLabel>(mainWindow, "walkedFolder");
        QVERIFY(QTest::qWaitFor([&] { return !folder->path().isEmpty(); }, kStopDeadlineMs));
        save(mainWindow, "main-window-during-backup");
        QVERIFY(statusReads(mainWindow, "fertig", kBackupDeadlineMs));
        save(mainWindow, "main-window-after-backup");
        QCOMPARE(halfDone(f), QString());
        QCOMPARE(f.tree.list("ziel"), f.tree.list("quelle"));
        QCOMPARE(f.store().jobNames(), std::vector<std::string>{"Gross"});
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // "Kopien überprüfen" clicked for the job: its backup reads the copies back, and the bar
    // and the summary line follow the proof; the setting stays the job's. "Inhalte" clicked,
    // "prüfen" finds what equal times hide.
    void theProofOfAVerifiedBackupIsShownAsItGoes() {
        ProgramFixture f;
        storeBigFilesJob(f, kVerifiedFiles);
        MainWindow& mainWindow = f.start();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        auto& verifyBox = *control<QCheckBox>(mainWindow, "verifyCopiesBox");
        QVERIFY(click(mainWindow, verifyBox));
        QVERIFY(QTest::qWaitFor([&] { return verifyBox.isChecked(); }, kStopDeadlineMs));
        QVERIFY(morvex::settings::readJobStates().states.options("Gross").verify);
        save(mainWindow, "main-window-pass-options");

        QVERIFY(click(mainWindow, *control<QPushButton>(mainWindow, "backupButton")));
        const auto* summary = control<QLabel>(mainWindow, "summaryLine");
        QVERIFY2(QTest::qWaitFor([&] { return summary->text().contains("überprüfe "); },
                                 kBackupDeadlineMs),
                 qPrintable(summary->text()));
        QVERIFY(!verifyBox.isEnabled());
        save(mainWindow, "main-window-during-verification");
        QVERIFY(statusReads(mainWindow, "fertig", kBackupDeadlineMs));
        // The status comes a moment before the pass has handed over its end.
        const QString verified = QString("; %1 Kopien überprüft").arg(kVerifiedFiles);
        QVERIFY2(QTest::qWaitFor([&] { return summary->text().endsWith(verified); },
                                 kStopDeadlineMs),
                 qPrintable(summary->text()));
        QCOMPARE(control<QProgressBar>(mainWindow, "progressBar")->value(), 0);
        QVERIFY(verifyBox.isEnabled());
        QVERIFY(f.dialogs.errors.isEmpty());
        save(mainWindow, "main-window-after-verified-backup");

        // One byte changed in place, its size and time kept.
        const std::string changed = f.tree.path("ziel/gross0.bin");
        const auto time = fs::last_write_time(changed);
        {
            std::fstream copy(changed, std::ios::in | std::ios::out | std::ios::binary);
            copy.seekp(12345);
            copy.put('x');
        }
        fs::last_write_time(changed, time);
        QVERIFY(click(mainWindow, *control<QCheckBox>(mainWindow, "compareContentsBox")));
        QVERIFY(click(mainWindow, *control<QPushButton>(mainWindow, "checkButton")));
        QVERIFY(statusReads(mainWindow, "in aktion", kStopDeadlineMs));
        QVERIFY(statusReads(mainWindow, "fertig", kBackupDeadlineMs));
        const auto* grid = control<QTableView>(mainWindow, "resultsGrid");
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("inhalt"));
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QString("gross0.bin"));
        save(mainWindow, "main-window-after-contents-check");
    }
};

static const bool registered = uitest::add<PassRealInputTest>("PassRealInputTest");

#include "PassRealInputTest.moc"
