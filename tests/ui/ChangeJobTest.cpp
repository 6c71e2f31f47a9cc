// "ändern" stores the source field as the job's source and the target field as its target:
// stored the other way round, the job would back up in the wrong direction.

#include <QPushButton>
#include <QTest>

#include "ChooserScript.h"
#include "FindControl.h"
#include "ProgramFixture.h"
#include "UiTest.h"

namespace {

// Name, source and target of a slot as the settings file holds them.
QStringList storedSlot(int slot) {
    // The file is opened anew at each call, so the answer doesn't come from an object built before
    // the click.
    const morvex::settings::ProfileFile file(morvex::settings::settingsFilePath());
    // Slot 1 is the key "name1" in each of the three sections.
    const std::string key = "name" + std::to_string(slot);
    return {QString::fromStdString(file.readText("Eintrag", key, "")),
            QString::fromStdString(file.readText("Quelle", key, "")),
            QString::fromStdString(file.readText("Ziel", key, ""))};
}

}  // namespace

// Drives the change through the real fields and button, then checks it twice: in the settings
// file, and by a backup after a restart.
class ChangeJobTest : public QObject {
    Q_OBJECT

private slots:
    // The rows with a single new field show that the field left alone keeps its own side's folder.
    void aendernStoresEachFieldOnItsOwnSide_data() {
        QTest::addColumn<bool>("newSource");
        QTest::addColumn<bool>("newTarget");
        QTest::newRow("both fields") << true << true;
        QTest::newRow("source field only") << true << false;
        QTest::newRow("target field only") << false << true;
    }
    void aendernStoresEachFieldOnItsOwnSide() {
        QFETCH(bool, newSource);
        QFETCH(bool, newTarget);
        ProgramFixture f;
        auto store = f.store();
        store.writeJob(1, "Job1", f.tree.folder("j1/quelle"), f.tree.folder("j1/ziel"));
        // A second job that must come through the change untouched.
        store.writeJob(2, "Job2", f.tree.folder("j2/quelle"), f.tree.folder("j2/ziel"));
        store.writeCurrentJobName("Job1");
        // A field that isn't changed keeps the j1 folder, so the same expectations serve every
        // row. For "source field only" they are neu/quelle and j1/ziel.
        const std::string sourceFolder = newSource ? "neu/quelle" : "j1/quelle";
        const std::string targetFolder = newTarget ? "neu/ziel" : "j1/ziel";
        const std::string source = f.tree.folder(sourceFolder);
        const std::string target = f.tree.folder(targetFolder);
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        // The script must be in place before the double clicks, because it answers the chooser
        // they open.
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));

        if (newSource) {
            chooser.folders = {source};
            QTest::mouseDClick(control<PathField>(mainWindow, "sourceField"), Qt::LeftButton);
        }
        if (newTarget) {
            chooser.folders = {target};
            QTest::mouseDClick(control<PathField>(mainWindow, "targetField"), Qt::LeftButton);
        }
        control<QPushButton>(mainWindow, "changeJobButton")->click();

        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(storedSlot(1), (QStringList{"Job1", QString::fromStdString(source),
                                             QString::fromStdString(target)}));
        // Changing slot 1 must not write into slot 2.
        QCOMPARE(storedSlot(2),
                 (QStringList{"Job2", QString::fromStdString(f.tree.path("j2/quelle")),
                              QString::fromStdString(f.tree.path("j2/ziel"))}));

        // At the next start the job backs up from its source into its target.
        f.tree.file(sourceFolder + "/a.txt", "source");
        // Each side gets a file the other lacks, so the direction shows: a backup the wrong way
        // round would bring b.txt into the source.
        f.tree.file(targetFolder + "/b.txt", "target");
        // The first program is gone from here on; the checks below use the window of the second,
        // whose fields can only come from what was stored.
        f.program.reset();
        MainWindow& again = f.start();
        QCOMPARE(control<PathField>(again, "sourceField")->path(), source);
        QCOMPARE(control<PathField>(again, "targetField")->path(), target);
        control<QPushButton>(again, "backupButton")->click();
        QVERIFY(ProgramFixture::passEnds(again));
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(f.tree.read(targetFolder + "/a.txt"), std::string("source"));
        QVERIFY(!f.tree.exists(sourceFolder + "/b.txt"));
    }
};

// The variable is there for its initializer, which registers the class before the tests run.
static const bool registered = uitest::add<ChangeJobTest>("ChangeJobTest");

#include "ChangeJobTest.moc"
