// The main window keeps the engine's promises: a job switch that an error ended halfway
// runs no pass on a mix of two jobs, job names are matched exactly in letter case, "neu"
// never writes over a stored job, and the window's texts are whole and in German.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeView>

#include "ChooserScript.h"
#include "ProgramFixture.h"
#include "UiTest.h"
#include "ui/Controls.h"
#include "ui/FolderViewBox.h"
#include "ui/Unit2.h"

namespace {

QStringList lines(const QAbstractItemModel* model) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

QStringList jobNames(const TForm1& form) {
    QStringList names;
    for (int i = 0; i < form.ComboBox1->count(); ++i) names << form.ComboBox1->itemText(i);
    return names;
}

}  // namespace

class JobPromisesTest : public QObject {
    Q_OBJECT

private slots:
    // The Down key selects Beta; its source listing meets the malformed mask while the
    // selection runs, so the target field still holds Alpha's target. With the filter then
    // switched off, "sichern" must not copy Beta's files into Alpha's target.
    void aJobSwitchEndedByAnErrorRunsNoPass() {
        ProgramFixture f;
        f.tree.file("config/morvexaus.txt", "[abc\r\n");
        f.tree.file("alpha/quelle/alpha.txt", "a");
        f.tree.file("alpha/ziel/alt.txt", "alt");
        f.tree.file("beta/quelle/beta.txt", "b");
        f.tree.folder("beta/ziel");
        auto store = f.store();
        store.WriteJob(1, "Alpha", f.tree.path("alpha/quelle"), f.tree.path("alpha/ziel"));
        store.WriteJob(2, "Beta", f.tree.path("beta/quelle"), f.tree.path("beta/ziel"));
        store.WriteCurrentJobName("Alpha");
        TForm1& form = f.start();
        f.dialogs.errors.clear();
        form.activateWindow();
        form.ComboBox1->setFocus();

        QTest::keyClick(form.ComboBox1, Qt::Key_Down);
        ProgramFixture::settle();
        QCOMPARE(f.dialogs.errors, QStringList{"'[abc' ist eine ungültige Maske für (5)"});
        QTest::mouseClick(form.CheckBox1, Qt::LeftButton, {},
                          QPoint(6, form.CheckBox1->height() / 2));
        QVERIFY(!form.CheckBox1->isChecked());
        f.dialogs.errors.clear();
        form.Button2->click();

        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors[0].startsWith("Die Auswahl des Auftrags wurde nicht beendet"),
                 qPrintable(f.dialogs.errors[0]));
        QCOMPARE(f.tree.list("alpha/ziel"), std::vector<std::string>{"alt.txt"});
        QCOMPARE(form.Label4->text(), QString("bereit"));

        // Picking the job again, now without the filter, finishes the switch.
        f.dialogs.errors.clear();
        form.ComboBox1->setCurrentIndex(1);
        emit form.ComboBox1->activated(1);
        form.Button2->click();
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(f.tree.list("beta/ziel"), std::vector<std::string>{"beta.txt"});
        QCOMPARE(f.tree.list("alpha/ziel"), std::vector<std::string>{"alt.txt"});
    }

    // After the halfway switch, moving both views by hand is the user's own choice.
    void bothViewsMovedByHandMayRunAfterAHalfwaySwitch() {
        ProgramFixture f;
        f.tree.file("config/morvexaus.txt", "[abc\r\n");
        f.tree.file("alpha/quelle/alpha.txt", "a");
        f.tree.folder("alpha/ziel");
        f.tree.file("beta/quelle/beta.txt", "b");
        f.tree.folder("beta/ziel");
        auto store = f.store();
        store.WriteJob(1, "Alpha", f.tree.path("alpha/quelle"), f.tree.path("alpha/ziel"));
        store.WriteJob(2, "Beta", f.tree.path("beta/quelle"), f.tree.path("beta/ziel"));
        store.WriteCurrentJobName("Alpha");
        TForm1& form = f.start();
        form.activateWindow();
        form.ComboBox1->setFocus();
        QTest::keyClick(form.ComboBox1, Qt::Key_Down);
        form.CheckBox1->setChecked(false);
        ProgramFixture::settle();
        f.dialogs.errors.clear();

        QTest::keyClick(form.DirectoryListBox1, Qt::Key_Return);
        form.Button3->click();
        QCOMPARE(f.dialogs.errors.size(), 1);
        QTest::keyClick(form.DirectoryListBox2, Qt::Key_Return);
        form.Button3->click();
        QCOMPARE(f.dialogs.errors.size(), 1);
        QCOMPARE(form.Label4->text(), QString("fertig"));
    }

    // Typed in other letter case, a name stays as typed through Enter and Tab: "löschen" has
    // no slot to delete. With both spellings stored, each reaches its own job.
    void jobNamesAreMatchedExactlyInLetterCase_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Enter") << QStringList{"Fotos"} << int(Qt::Key_Return)
                               << QStringList{"Fotos"};
        QTest::newRow("Tab") << QStringList{"Fotos"} << int(Qt::Key_Tab) << QStringList{"Fotos"};
        QTest::newRow("both stored, Enter")
            << QStringList{"Fotos", "fotos"} << int(Qt::Key_Return) << QStringList{"Fotos"};
    }
    void jobNamesAreMatchedExactlyInLetterCase() {
        QFETCH(QStringList, stored);
        QFETCH(int, key);
        QFETCH(QStringList, left);
        ProgramFixture f;
        auto store = f.store();
        for (int i = 0; i < stored.size(); ++i) {
            const std::string folder = "j" + std::to_string(i);
            store.WriteJob(i + 1, stored[i].toStdString(), f.tree.folder(folder + "/q"),
                           f.tree.folder(folder + "/z"));
        }
        TForm1& form = f.start();
        form.activateWindow();
        form.ComboBox1->setFocus();
        QTest::keyClicks(form.ComboBox1->lineEdit(), "fotos");
        ProgramFixture::settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        ProgramFixture::settle();
        QCOMPARE(form.ComboBox1->currentText(), QString("fotos"));
        const bool fotosStored = stored.contains("fotos");
        QCOMPARE(form.Edit1->path(), fotosStored ? f.tree.path("j1/q") : std::string());

        form.Button6->click();
        QCOMPARE(jobNames(form), left);
        QStringList inFile;
        for (const auto& name : f.store().LoadJobNames()) inFile << QString::fromStdString(name);
        QCOMPARE(inFile, left);
    }

    void neuNeverWritesOverAStoredJob() {
        ProgramFixture f;
        // A hand edit left slot 2 free: two names listed, so slot 3 would be next.
        auto store = f.store();
        store.WriteJob(1, "Eins", f.tree.folder("1/q"), f.tree.folder("1/z"));
        store.WriteJob(3, "Drei", f.tree.folder("3/q"), f.tree.folder("3/z"));
        f.tree.folder("neu/q");
        f.tree.folder("neu/z");
        TForm1& form = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *form.PathDialog1);
        chooser.folders = {f.tree.path("neu/q"), f.tree.path("neu/z")};
        f.dialogs.promptAnswers = {"Neu"};

        form.Button1->click();

        QCOMPARE(f.store().ReadJobName(3), std::string("Drei"));
        QCOMPARE(f.store().ReadJobFolders(3).source, f.tree.path("3/q"));
        QCOMPARE(f.store().ReadJobName(2), std::string("Neu"));
        QCOMPARE(f.store().ReadJobFolders(2).target, f.tree.path("neu/z"));
        QCOMPARE(jobNames(form), (QStringList{"Drei", "Eins", "Neu"}));
    }

    void jobListSortsAsAGermanReaderLooksUp() {
        ProgramFixture f;
        auto store = f.store();
        int slot = 1;
        for (const char* name : {"Zeitung", "Ärger", "anton", "Öl", "Bank"})
            store.WriteJob(slot++, name, "", "");
        TForm1& form = f.start();
        QCOMPARE(jobNames(form), (QStringList{"anton", "Ärger", "Bank", "Öl", "Zeitung"}));
    }

    // A screen reader toggles the check box without a click; the filter follows all the same.
    void checkBoxFollowsEveryChangeOfItsState() {
        ProgramFixture f;
        f.tree.file("config/morvexaus.txt", "*.tmp\r\n");
        f.tree.file("quelle/a.tmp");
        f.tree.file("quelle/b.txt");
        f.store().WriteJob(1, "Job", f.tree.path("quelle"), f.tree.path("quelle"));
        f.store().WriteCurrentJobName("Job");
        TForm1& form = f.start();
        QCOMPARE(lines(form.ListBox2->model()), (QStringList{"[.]", "[..]", "b.txt"}));

        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form.CheckBox1);
        QVERIFY(box && box->actionInterface());
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        ProgramFixture::settle();
        QVERIFY(!form.CheckBox1->isChecked());
        QCOMPARE(lines(form.ListBox2->model()), (QStringList{"[.]", "[..]", "a.tmp", "b.txt"}));
    }

    // At the designed size and wider, every caption of the control panel is whole, and the
    // labels beside the fields keep their distance from the right edge as the fields do.
    void controlPanelTextsAreWholeAndFollowTheRightEdge() {
        ProgramFixture f;
        TForm1& form = f.start();
        form.Label4->setText("in aktion");
        form.Panel2->arrangeAll();
        for (auto* button : form.Panel2->findChildren<QAbstractButton*>()) {
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
        }
        const struct {
            QLabel* label;
            QWidget* beside;
        } besideFields[] = {
            {form.Label4, form.ComboBox1}, {form.Label2, form.Edit1}, {form.Label3, form.Edit2}};
        for (const auto& [label, beside] : besideFields) {
            QVERIFY2(label->geometry().right() < beside->x(), qPrintable(label->objectName()));
            QVERIFY2(label->height() >= label->heightForWidth(label->width()) ||
                         label->height() >= label->sizeHint().height(),
                     qPrintable(label->objectName()));
            for (const QString& word : label->text().split(' ')) {
                QVERIFY2(label->fontMetrics().horizontalAdvance(word) <= label->width(),
                         qPrintable(word));
            }
        }
        QVERIFY(form.Label4->geometry().bottom() < form.Label2->y() + 2);

        const int before[] = {form.Label2->x(), form.Label3->x(), form.Label4->x()};
        form.resize(kForm1Width + 100, kForm1Height);
        ProgramFixture::settle();
        QCOMPARE(form.Label2->x(), before[0] + 100);
        QCOMPARE(form.Label3->x(), before[1] + 100);
        QCOMPARE(form.Label4->x(), before[2] + 100);
    }

    // The help text is taller than its memo at the interface font: a scroll bar reaches the
    // last paragraph, and the OK button covers none of it.
    void helpWindowShowsAllOfItsText() {
        TForm2 help(nullptr);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QScrollBar* bar = help.Memo1->verticalScrollBar();
        bar->setValue(bar->maximum());
        ProgramFixture::settle();
        const QTextBlock last = help.Memo1->document()->lastBlock();
        QVERIFY(last.text().startsWith("Mit der Funktion \"Ausnahmen\""));
        QTextCursor end(help.Memo1->document());
        end.movePosition(QTextCursor::End);
        QVERIFY(help.Memo1->cursorRect(end).bottom() <= help.Memo1->viewport()->height());
        if (bar->maximum() > 0) {
            QVERIFY(bar->isVisible());
            const QRect barOnWindow(bar->mapTo(&help, QPoint()), bar->size());
            QVERIFY(!barOnWindow.intersects(help.BitBtn1->geometry()));
        }
    }

    // Dates in the folder chooser are German whatever the process's locale.
    void folderChooserWritesDatesInGerman() {
        ProgramFixture f;
        f.tree.folder("start/Unterordner");
        f.tree.setTime("start/Unterordner", 1'700'000'000);
        TForm1& form = f.start();
        QString shown;
        f.dialogs.modal = [&shown](QDialog& window) {
            window.show();
            auto* details = window.findChild<QTreeView*>("treeView");
            const bool listed = QTest::qWaitFor(
                [details] { return details->model()->rowCount(details->rootIndex()) > 0; });
            if (listed)
                shown = details->model()->index(0, 3, details->rootIndex()).data().toString();
            window.reject();
            return window.result();
        };
        form.PathDialog1->setDirectory(f.tree.path("start"));
        form.PathDialog1->ChooseFolder();
        const QDateTime time =
            QFileInfo(QString::fromStdString(f.tree.path("start/Unterordner"))).lastModified();
        QCOMPARE(shown,
                 QLocale(QLocale::German, QLocale::Germany).toString(time, QLocale::ShortFormat));
    }
};

static const bool registered = uitest::add<JobPromisesTest>("JobPromisesTest");

#include "JobPromisesTest.moc"
