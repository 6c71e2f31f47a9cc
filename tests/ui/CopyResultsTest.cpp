// "kopieren" after a pass, with the chooser answered by the test, and one user's whole
// road through the real windows.

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "ChooserScript.h"
#include "ProgramFixture.h"
#include "UiTest.h"
#include "ui/Controls.h"
#include "ui/Unit3.h"

namespace {

using Strings = std::vector<std::string>;

constexpr std::int64_t kTime = 1'600'000'000;

// quelle holds brief.txt in two folders and foto.jpg; ziel is empty. A check pass has run.
TForm1& checked(ProgramFixture& f, ChooserScript& chooser) {
    f.tree.file("quelle/a/brief.txt", "from a", kTime);
    f.tree.file("quelle/b/brief.txt", "from b", kTime + 10);
    f.tree.file("quelle/foto.jpg", "jpg", kTime + 20);
    f.tree.folder("ziel");
    f.tree.folder("aus");
    auto store = f.store();
    store.WriteJob(1, "Job", f.tree.path("quelle"), f.tree.path("ziel"));
    store.WriteCurrentJobName("Job");
    TForm1& form = f.start();
    chooser.install(f.dialogs, *form.PathDialog1);
    form.Button3->click();
    return form;
}

int rowOf(TForm1& form, const std::string& path) {
    const auto& results = form.passState().results;
    for (std::size_t row = 0; row < results.count(); ++row) {
        if (results.path(row) == path) return static_cast<int>(row);
    }
    return -1;
}

void selectLines(TForm1& form, std::initializer_list<int> rows) {
    for (int row : rows) {
        form.ListBox1->selectionModel()->select(form.ListBox1->model()->index(row, 0),
                                                QItemSelectionModel::Select);
    }
}

}  // namespace

class CopyResultsTest : public QObject {
    Q_OBJECT

private slots:
    void gridShownCopiesEveryResult() {
        ProgramFixture f;
        ChooserScript chooser;
        TForm1& form = checked(f, chooser);
        QCOMPARE(form.passState().results.count(), std::size_t(3));
        f.tree.file("aus/foto.jpg", "older");
        selectLines(form, {0});  // plays no part while the grid is shown
        chooser.folders = {f.tree.path("aus")};

        form.Button4->click();

        QCOMPARE(f.tree.list("aus"), (Strings{"brief.txt", "foto.jpg"}));
        const bool bLower = rowOf(form, f.tree.path("quelle/b/brief.txt")) >
                            rowOf(form, f.tree.path("quelle/a/brief.txt"));
        QCOMPARE(f.tree.read("aus/brief.txt"), std::string(bLower ? "from b" : "from a"));
        QCOMPARE(f.tree.time("aus/brief.txt"), bLower ? kTime + 10 : kTime);
        QCOMPARE(f.tree.read("aus/foto.jpg"), std::string("jpg"));
        QCOMPARE(f.tree.time("aus/foto.jpg"), kTime + 20);
        // The chooser keeps the title of its last use: none has set one yet.
        QCOMPARE(chooser.titles, QStringList{""});
        // What the folder lost is named: the result a later one of its name replaced, and
        // the file the folder held.
        const std::string earlier =
            f.tree.path(bLower ? "quelle/a/brief.txt" : "quelle/b/brief.txt");
        const std::string later = f.tree.path(bLower ? "quelle/b/brief.txt" : "quelle/a/brief.txt");
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors[0].startsWith("Nicht alles konnte bearbeitet werden:\n"));
        QVERIFY(f.dialogs.errors[0].contains(
            QString::fromStdString(earlier + ": ersetzt durch " + later + "\n")));
        QVERIFY(f.dialogs.errors[0].contains(QString::fromStdString(
            f.tree.path("aus/foto.jpg") + ": war schon im Ordner und wurde ersetzt")));
    }

    void listShownCopiesTheSelectedLinesOnly() {
        ProgramFixture f;
        ChooserScript chooser;
        TForm1& form = checked(f, chooser);
        form.Button8->click();
        chooser.folders = {f.tree.path("aus"), f.tree.path("aus")};

        form.Button4->click();
        QVERIFY(f.tree.list("aus").empty());

        selectLines(form, {rowOf(form, f.tree.path("quelle/foto.jpg"))});
        form.Button4->click();
        QCOMPARE(f.tree.list("aus"), (Strings{"foto.jpg"}));
    }

    void cancelledChooserCopiesNothing() {
        ProgramFixture f;
        ChooserScript chooser;
        TForm1& form = checked(f, chooser);
        chooser.folders = {""};
        form.Button4->click();
        QCOMPARE(chooser.titles.size(), 1);
        QVERIFY(f.tree.list("aus").empty());
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void aFileGoneSinceThePassIsListedInTheErrorBox() {
        ProgramFixture f;
        ChooserScript chooser;
        TForm1& form = checked(f, chooser);
        std::filesystem::remove(f.tree.path("quelle/foto.jpg"));
        chooser.folders = {f.tree.path("aus")};
        form.Button4->click();
        QCOMPARE(f.tree.list("aus"), (Strings{"brief.txt"}));
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors[0].startsWith("Nicht alles konnte bearbeitet werden:\n"));
        QVERIFY(f.dialogs.errors[0].contains(
            "\n" + QString::fromStdString(f.tree.path("quelle/foto.jpg")) + ": "));
    }

    // Create a job, add an exception, check, back up, check again, copy a selection.
    void aUsersWholeRoad() {
        ProgramFixture f;
        f.tree.file("quelle/brief.txt", "brief", kTime);
        f.tree.file("quelle/Sub/notiz.txt", "notiz", kTime);
        f.tree.file("quelle/Sub/cache.tmp", "tmp", kTime);
        f.tree.folder("ziel");
        f.tree.folder("aus");
        TForm1& form = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *form.PathDialog1);

        chooser.folders = {f.tree.path("quelle"), f.tree.path("ziel")};
        f.dialogs.promptAnswers = {"Sicherung"};
        form.Button1->click();
        QCOMPARE(form.ComboBox1->currentText(), QString("Sicherung"));

        // The exceptions window, shown modally: "Neu" with "*.tmp", then its close box.
        auto exceptionsShown = f.dialogs.modal;
        f.dialogs.modal = [&](QDialog& window) {
            auto* exceptions = qobject_cast<TForm3*>(&window);
            if (!exceptions) return exceptionsShown(window);
            window.show();
            exceptions->Button2->click();
            window.close();
            return window.result();
        };
        f.dialogs.promptAnswers = {"*.tmp"};
        form.Button9->click();
        QCOMPARE(f.tree.read("config/morvexaus.txt"), std::string("*.tmp\r\n"));
        f.dialogs.modal = exceptionsShown;

        form.Button3->click();
        QCOMPARE(form.passState().results.count(), std::size_t(2));
        QCOMPARE(f.tree.list("ziel"), Strings{"Sub/"});
        form.Button2->click();
        QCOMPARE(f.tree.list("ziel"), (Strings{"Sub/", "Sub/notiz.txt", "brief.txt"}));
        form.Button3->click();
        QCOMPARE(form.passState().results.count(), std::size_t(0));
        QCOMPARE(form.StringGrid1->model()->rowCount(), 1);

        f.tree.file("quelle/brief.txt", "neuer brief", kTime + 100);
        form.Button3->click();
        form.Button8->click();
        selectLines(form, {0});
        chooser.folders = {f.tree.path("aus")};
        form.Button4->click();
        QCOMPARE(f.tree.list("aus"), (Strings{"brief.txt"}));
        QCOMPARE(f.tree.read("aus/brief.txt"), std::string("neuer brief"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }
};

static const bool registered = uitest::add<CopyResultsTest>("CopyResultsTest");

#include "CopyResultsTest.moc"
