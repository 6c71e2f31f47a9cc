// "ändern" stores the source field as the job's source and the target field as its target:
// stored the other way round, the job would back up in the wrong direction.

#include <QPushButton>
#include <QTest>

#include "ChooserScript.h"
#include "ProgramFixture.h"
#include "UiTest.h"
#include "ui/Controls.h"

namespace {

// Name, source and target of a slot as the settings file holds them.
QStringList storedSlot(int slot) {
    const morvex::settings::ProfileFile file(morvex::settings::SettingsFileName());
    const std::string key = "name" + std::to_string(slot);
    return {QString::fromStdString(file.ReadText("Eintrag", key, "")),
            QString::fromStdString(file.ReadText("Quelle", key, "")),
            QString::fromStdString(file.ReadText("Ziel", key, ""))};
}

}  // namespace

class ChangeJobTest : public QObject {
    Q_OBJECT

private slots:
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
        store.WriteJob(1, "Job1", f.tree.folder("j1/quelle"), f.tree.folder("j1/ziel"));
        store.WriteJob(2, "Job2", f.tree.folder("j2/quelle"), f.tree.folder("j2/ziel"));
        store.WriteCurrentJobName("Job1");
        const std::string sourceFolder = newSource ? "neu/quelle" : "j1/quelle";
        const std::string targetFolder = newTarget ? "neu/ziel" : "j1/ziel";
        const std::string source = f.tree.folder(sourceFolder);
        const std::string target = f.tree.folder(targetFolder);
        TForm1& form = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *form.PathDialog1);

        if (newSource) {
            chooser.folders = {source};
            QTest::mouseDClick(form.Edit1, Qt::LeftButton);
        }
        if (newTarget) {
            chooser.folders = {target};
            QTest::mouseDClick(form.Edit2, Qt::LeftButton);
        }
        form.Button7->click();

        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(storedSlot(1), (QStringList{"Job1", QString::fromStdString(source),
                                             QString::fromStdString(target)}));
        QCOMPARE(storedSlot(2),
                 (QStringList{"Job2", QString::fromStdString(f.tree.path("j2/quelle")),
                              QString::fromStdString(f.tree.path("j2/ziel"))}));

        // At the next start the job backs up from its source into its target.
        f.tree.file(sourceFolder + "/a.txt", "source");
        f.tree.file(targetFolder + "/b.txt", "target");
        f.program.reset();
        TForm1& again = f.start();
        QCOMPARE(again.Edit1->path(), source);
        QCOMPARE(again.Edit2->path(), target);
        again.Button2->click();
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(f.tree.read(targetFolder + "/a.txt"), std::string("source"));
        QVERIFY(!f.tree.exists(sourceFolder + "/b.txt"));
    }
};

static const bool registered = uitest::add<ChangeJobTest>("ChangeJobTest");

#include "ChangeJobTest.moc"
