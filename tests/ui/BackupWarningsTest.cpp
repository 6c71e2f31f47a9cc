// When the window starts, it tells of the scheduled backups that went wrong since it last
// did, once, and of every stored job whose scheduled backups are overdue, at each start until
// the job is backed up again; the summary line of an overdue job says so too.

#include <QLabel>
#include <QTest>
#include <chrono>
#include <ctime>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "UiTest.h"
#include "settings/JobStates.h"

class BackupWarningsTest : public QObject {
    Q_OBJECT

    static std::int64_t now() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // A daily timer for `job`, switched on, written three days ago.
    static void timerOfThreeDaysAgo(ProgramFixture& f, const std::string& job) {
        const std::string timer = "xdg/systemd/user/morvex-backup-" + job + ".timer";
        f.tree.file(timer, "[Timer]\nOnCalendar=*-*-* 03:30:00\n", now() - 3 * 24 * 3600);
        f.tree.link("xdg/systemd/user/timers.target.wants/morvex-backup-" + job + ".timer",
                    f.tree.path(timer));
    }

    static bool warned(ProgramFixture& f, int boxes) {
        return QTest::qWaitFor([&] { return f.dialogs.errors.size() >= boxes; }, 5000);
    }

private slots:
    void troublesAreToldOnceAndOverdueJobsAtEveryStart() {
        qputenv("TZ", "UTC0");
        tzset();
        ProgramFixture f;
        f.tree.folder("quelle");
        auto store = f.store();
        store.writeJob(1, "Fotos", f.tree.path("quelle"), f.tree.path("ziel"));
        store.writeJob(2, "Neu", f.tree.path("quelle"), f.tree.path("ziel"));
        store.writeCurrentJobName("Neu");
        f.tree.file("config/morvexstand.txt",
                    "Fotos\tgeplant\t1797564600\tabgelehnt\tDas Ziel liegt woanders\n");
        timerOfThreeDaysAgo(f, "Neu");

        MainWindow& first = f.start();
        QVERIFY(warned(f, 1));
        QCOMPARE(f.dialogs.errors.size(), 1);
        const QString told = f.dialogs.errors[0];
        QVERIFY2(told.contains("Geplante Sicherung von \u201EFotos\u201C abgelehnt (18.12.2026 "
                               "03:30):\nDas Ziel liegt woanders"),
                 qPrintable(told));
        QVERIFY2(told.contains("\u201ENeu\u201C ist überfällig (noch nie gesichert)"),
                 qPrintable(told));
        QCOMPARE(control<QLabel>(first, "summaryLine")->text(),
                 QString("noch nie gesichert, überfällig"));

        f.program.reset();
        f.start();
        QVERIFY(warned(f, 2));
        QVERIFY2(!f.dialogs.errors[1].contains("Fotos"), qPrintable(f.dialogs.errors[1]));
        QVERIFY(f.dialogs.errors[1].contains("\u201ENeu\u201C ist überfällig"));
    }

    void nothingToTellOpensNoBox() {
        ProgramFixture f;
        f.tree.folder("quelle");
        auto store = f.store();
        store.writeJob(1, "Fotos", f.tree.path("quelle"), f.tree.path("ziel"));
        // Backed up an hour ago, on its timer.
        f.tree.file("config/morvexstand.txt", "Fotos\tuuid:A\t/media/A\t" +
                                                  std::to_string(now() - 3600) +
                                                  "\tfertig\t1\t0\t0\t0\t9\n");
        timerOfThreeDaysAgo(f, "Fotos");
        f.start();
        QTest::qWait(200);
        QVERIFY(f.dialogs.errors.isEmpty());
    }
};

static const bool registered = uitest::add<BackupWarningsTest>("BackupWarningsTest");

#include "BackupWarningsTest.moc"
