// A folder that can't be read shows in the window's folder view and listing as what it is,
// with the system's reason, never as an empty folder. Reading it fails through the fault
// shim, as a failing disk would, whoever runs the test.

#include <QListView>
#include <QTest>
#include <cstdlib>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "ShownLines.h"
#include "UiTest.h"
#include "support/TestSystem.h"

class UnreadableFolderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!qgetenv("LD_PRELOAD").contains("morvex_read_fault"))
            QSKIP("needs the fault shim in LD_PRELOAD");
    }

    void theReasonStandsWhereTheEntriesWouldBe() {
        ProgramFixture f;
        f.tree.file("quelle/kaputt/a.txt");
        f.tree.file("ziel/b.txt");
        f.store().writeJob(1, "Job", f.tree.path("quelle/kaputt"), f.tree.path("ziel"));
        f.store().writeCurrentJobName("Job");
        morvex::test::setEnvironment("MORVEX_FAIL_READDIR", f.tree.path("quelle/kaputt"));
        MainWindow& mainWindow = f.start();
        const QStringList sourceListing =
            lines(control<QListView>(mainWindow, "sourceListing")->model());
        const QStringList sourceFolders =
            lines(control<FolderViewBox>(mainWindow, "sourceFolders")->model());
        morvex::test::setEnvironment("MORVEX_FAIL_READDIR", "");

        const QString reason = "nicht lesbar: " + QString::fromLocal8Bit(std::strerror(EIO));
        QCOMPARE(sourceListing, QStringList{reason});
        QCOMPARE(sourceFolders.last(), reason);
        QCOMPARE(sourceFolders[sourceFolders.size() - 2], QString("kaputt"));
        QCOMPARE(lines(control<QListView>(mainWindow, "targetListing")->model()),
                 (QStringList{"[.]", "[..]", "b.txt"}));
        const QModelIndex reasonLine =
            control<QListView>(mainWindow, "sourceListing")->model()->index(0, 0);
        QVERIFY(!(reasonLine.flags() & Qt::ItemIsSelectable));

        // Once it can be read again, the next look shows its entries.
        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(lines(control<QListView>(mainWindow, "sourceListing")->model()),
                 (QStringList{"[.]", "[..]", "a.txt"}));
    }
};

static const bool registered = uitest::add<UnreadableFolderTest>("UnreadableFolderTest");

#include "UnreadableFolderTest.moc"
