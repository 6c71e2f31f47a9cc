// What the main window shows once a pass has ended: the target listing with the folders the
// pass created, every kind of result whole in the grid, and the failure box, which lists at
// most 20 failures and counts the rest.

#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "ShownLines.h"
#include "UiTest.h"

namespace {

// A job "Job" from quelle to ziel, current at start.
void storeJob(ProgramFixture& f) {
    auto store = f.store();
    store.writeJob(1, "Job", f.tree.path("quelle"), f.tree.path("ziel"));
    store.writeCurrentJobName("Job");
}

QString folderName(int n) {
    return QString("d%1").arg(n, 2, 10, QChar('0'));
}

}  // namespace

class PassOutcomeTest : public QObject {
    Q_OBJECT

private slots:
    // The kind column is as wide as morvex.ini says, but never so narrow that it cuts a
    // kind; the designed width is such a width at the interface font.
    void everyKindIsWholeInItsColumn_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("keptAsStored");
        QTest::newRow("nothing stored") << 0 << false;
        QTest::newRow("the designed width") << 39 << false;
        QTest::newRow("narrower") << 12 << false;
        QTest::newRow("wider") << 90 << true;
    }
    void everyKindIsWholeInItsColumn() {
        QFETCH(int, stored);
        QFETCH(bool, keptAsStored);
        ProgramFixture f;
        f.tree.file("quelle/a.txt", "neu", 1'700'000'000);
        f.tree.file("quelle/b.txt", "neuer", 1'700'000'000);
        f.tree.file("ziel/b.txt", "alt", 1'600'000'000);
        f.tree.file("quelle/c.txt", "alt", 1'600'000'000);
        f.tree.file("ziel/c.txt", "anders", 1'700'000'000);
        storeJob(f);
        if (stored > 0) f.store().writeColumnWidths({stored, 261, 127});
        MainWindow& mainWindow = f.start();
        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));

        auto* grid = control<QTableView>(mainWindow, "resultsGrid");
        QCOMPARE(lines(grid->model()), (QStringList{"neu", "neuer", "anders", ""}));
        // The width the grid itself asks for its rows, grid line included.
        const int needed = static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(0);
        QVERIFY2(needed <= grid->columnWidth(0),
                 qPrintable(QString("%1 needed, %2 wide").arg(needed).arg(grid->columnWidth(0))));
        QVERIFY(grid->horizontalHeader()->sectionSizeHint(0) <= grid->columnWidth(0));
        if (keptAsStored) QCOMPARE(grid->columnWidth(0), stored);
        QCOMPARE(grid->columnWidth(1), 261);
        QCOMPARE(grid->columnWidth(2), 127);
    }

    void theTargetListingShowsFoldersAPassCreatedWithoutCopyingThere() {
        ProgramFixture f;
        f.tree.file("quelle/B/c.txt");
        f.tree.folder("quelle/leer");
        f.tree.folder("ziel");
        storeJob(f);
        MainWindow& mainWindow = f.start();
        QCOMPARE(lines(control<QListView>(mainWindow, "targetListing")->model()),
                 (QStringList{"[.]", "[..]"}));

        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        ProgramFixture::settle();

        QVERIFY(f.tree.exists("ziel/B"));
        QCOMPARE(lines(control<QListView>(mainWindow, "targetListing")->model()),
                 (QStringList{"[.]", "[..]", "[B]", "[leer]"}));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void theFailureBoxListsTwentyAndCountsTheRest_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("twenty") << 20 << "";
        QTest::newRow("twenty-one") << 21 << "... und 1 weitere.";
        QTest::newRow("twenty-six") << 26 << "... und 6 weitere.";
    }
    void theFailureBoxListsTwentyAndCountsTheRest() {
        QFETCH(int, failures);
        QFETCH(QString, lastLine);
        ProgramFixture f;
        // Where the source has a folder the target has a file: the folder can't be made,
        // whoever runs the test.
        for (int n = 0; n < failures; ++n) {
            const std::string name = folderName(n).toStdString();
            f.tree.file("quelle/" + name + "/in.txt");
            f.tree.file("ziel/" + name, "a file where the folder must go");
        }
        storeJob(f);
        MainWindow& mainWindow = f.start();

        control<QPushButton>(mainWindow, "backupButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));

        QCOMPARE(f.dialogs.errors.size(), 1);
        const QStringList box = f.dialogs.errors[0].split('\n');
        QCOMPARE(box.size(), 1 + 20 + (lastLine.isEmpty() ? 0 : 1));
        QCOMPARE(box[0], QString("Nicht alles konnte bearbeitet werden:"));
        const QString ziel = QString::fromStdString(f.tree.path("ziel"));
        for (int n = 0; n < 20; ++n)
            QVERIFY(box[1 + n].startsWith(ziel + "/" + folderName(n) + ": "));
        if (!lastLine.isEmpty()) QCOMPARE(box.last(), lastLine);
    }
};

static const bool registered = uitest::add<PassOutcomeTest>("PassOutcomeTest");

#include "PassOutcomeTest.moc"
