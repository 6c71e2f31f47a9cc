// The main window: what its creation reads, its caption, its close, its layout on resize,
// its splitter, and its small handlers.

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <algorithm>

#include "ProgramFixture.h"
#include "UiTest.h"
#include "ui/Controls.h"
#include "ui/FolderViewBox.h"
#include "ui/PathDialog.h"
#include "ui/SplitterBar.h"

namespace {

QStringList lines(QAbstractItemModel* model) {
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    return shown;
}

QStringList headerTexts(QTableView* grid) {
    QStringList texts;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        texts << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    return texts;
}

// The file "morvex" beside the running test program, as the caption looks it up.
class VersionFile {
public:
    VersionFile() : path_(QCoreApplication::applicationDirPath() + "/morvex") {
        QFile::remove(path_);
    }
    ~VersionFile() { QFile::remove(path_); }
    void write(const QByteArray& bytes) const {
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void copyFrom(const QString& program) const { QVERIFY(QFile::copy(program, path_)); }

private:
    QString path_;
};

void drag(QWidget* bar, int distance) {
    const QPointF local(1, 1);
    const QPointF global = bar->mapToGlobal(local);
    const QPointF moved = global + QPointF(distance, 0);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent move(QEvent::MouseMove, local + QPointF(distance, 0), moved, Qt::NoButton,
                     Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(distance, 0), moved,
                        Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(bar, &press);
    QApplication::sendEvent(bar, &move);
    QApplication::sendEvent(bar, &release);
}

}  // namespace

// Stands in for the user's web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QUrl opened;
public slots:
    void open(const QUrl& url) { opened = url; }
};

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void creationReadsSettingsAndListingsWaitForShow() {
        ProgramFixture f;
        f.tree.file("quelle/b.txt");
        f.tree.file("quelle/A.txt");
        f.tree.file("ziel/z.txt");
        f.tree.folder("akten/q");
        f.tree.folder("akten/z");
        auto store = f.store();
        store.WriteJob(1, "Fotos", f.tree.path("quelle"), f.tree.path("ziel"));
        store.WriteJob(2, "akten", f.tree.path("akten/q"), f.tree.path("akten/z"));
        store.WriteJob(3, "Briefe", f.tree.path("quelle"), f.tree.path("ziel"));
        store.WriteCurrentJobName("Fotos");
        store.WriteWindowBounds({50, 60, 500, 800});
        store.WriteColumnWidths({50, 200, 90});

        TForm1& form = f.create();
        QCOMPARE(form.pos(), QPoint(60, 50));
        QCOMPARE(form.size(), QSize(800, 500));
        QStringList jobs;
        for (int i = 0; i < form.ComboBox1->count(); ++i) jobs << form.ComboBox1->itemText(i);
        QCOMPARE(jobs, (QStringList{"akten", "Briefe", "Fotos"}));
        QCOMPARE(form.ComboBox1->currentText(), QString("Fotos"));
        QCOMPARE(form.Edit1->path(), f.tree.path("quelle"));
        QCOMPARE(form.Edit2->path(), f.tree.path("ziel"));
        QCOMPARE(form.workspace().sourceView().directory(), f.tree.path("quelle"));
        QCOMPARE(form.workspace().targetView().directory(), f.tree.path("ziel"));
        QCOMPARE(form.StringGrid1->columnWidth(0), 50);
        QCOMPARE(form.StringGrid1->columnWidth(1), 200);
        QCOMPARE(form.StringGrid1->columnWidth(2), 90);
        QCOMPARE(headerTexts(form.StringGrid1), (QStringList{"Art", "Path", "Name"}));
        QCOMPARE(form.PathDialog1->RootItem(), TRootItem::riDesktop);
        QCOMPARE(form.Label4->text(), QString("bereit"));
        QVERIFY(form.CheckBox1->isChecked());
        ProgramFixture::settle();
        QCOMPARE(form.workspace().sourceListing().count(), std::size_t{0});
        QCOMPARE(form.ListBox2->model()->rowCount(), 0);

        f.program->start();
        ProgramFixture::settle();
        QCOMPARE(lines(form.ListBox2->model()), (QStringList{"[.]", "[..]", "A.txt", "b.txt"}));
        QCOMPARE(lines(form.FileListBox2->model()), (QStringList{"[.]", "[..]", "z.txt"}));
        const QModelIndex current = form.DirectoryListBox1->currentIndex();
        QCOMPARE(current.data().toString(), QString("quelle"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void exceptionsAreLoadedBeforeTheFirstListing() {
        ProgramFixture f;
        f.tree.file("quelle/keep.txt");
        f.tree.file("quelle/drop.tmp");
        f.tree.folder("quelle/Temp");
        f.tree.file("config/morvexaus.txt", "*.tmp\r\n[[]Temp]\r\n");
        auto store = f.store();
        store.WriteJob(1, "Job", f.tree.path("quelle"), f.tree.path("quelle"));
        store.WriteCurrentJobName("Job");
        TForm1& form = f.start();
        QCOMPARE(lines(form.ListBox2->model()), (QStringList{"[.]", "[..]", "keep.txt"}));
        QVERIFY(f.dialogs.errors.isEmpty());

        form.CheckBox1->click();
        ProgramFixture::settle();
        QCOMPARE(lines(form.ListBox2->model()),
                 (QStringList{"[.]", "[..]", "[Temp]", "drop.tmp", "keep.txt"}));
    }

    void malformedMaskIsShownAndTheWindowStillOpens() {
        ProgramFixture f;
        f.tree.file("quelle/a.txt");
        f.tree.file("config/morvexaus.txt", "[abc\r\n");
        auto store = f.store();
        store.WriteJob(1, "Job", f.tree.path("quelle"), f.tree.path("quelle"));
        store.WriteCurrentJobName("Job");
        TForm1& form = f.start();
        QVERIFY(form.isVisible());
        QCOMPARE(f.dialogs.errors, QStringList{"'[abc' ist eine ungültige Maske für (5)"});
        QCOMPARE(form.ListBox2->model()->rowCount(), 0);
    }

    void firstStartWithoutSettings() {
        ProgramFixture f;
        QFile::remove(QString::fromStdString(f.tree.path("config/morvexaus.txt")));
        VersionFile none;
        TForm1& form = f.create();
        QCOMPARE(form.size(), QSize(kForm1Width, kForm1Height));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(form.geometry().center(), screen.center());
        QCOMPARE(form.ComboBox1->count(), 0);
        QVERIFY(form.Edit1->path().empty());
        QCOMPARE(form.workspace().sourceView().directory(), morvex::platform::currentFolder());
        QCOMPARE(form.StringGrid1->columnWidth(0), 39);
        QCOMPARE(form.StringGrid1->columnWidth(1), 261);
        QCOMPARE(form.StringGrid1->columnWidth(2), 127);
        QCOMPARE(form.windowTitle(), QString("morvex 0.0.0.0"));
        QCOMPARE(form.minimumSize(), QSize(kForm1Width, kForm1Height));
        QVERIFY(!QFile::exists(QString::fromStdString(f.tree.path("config/morvex.ini"))));
        // No exceptions file yet: its window says so during start-up, and start-up goes on.
        QCOMPARE(f.dialogs.errors,
                 QStringList{QString::fromStdString("Datei " + f.tree.path("config/morvexaus.txt") +
                                                    " kann nicht geöffnet werden.")});
    }

    void captionShowsTheVersionOfTheFileNamedMorvex() {
        VersionFile beside;
        {
            beside.copyFrom(MORVEX_PROGRAM_FILE);
            ProgramFixture f;
            QCOMPARE(f.create().windowTitle(), QString("morvex " MORVEX_PROJECT_VERSION));
        }
        {
            const auto marker = makeVersionMarker({2, 0, 0, 40000});
            beside.write(QByteArray("some bytes first ") +
                         QByteArray(reinterpret_cast<const char*>(marker.data()), marker.size()));
            ProgramFixture f;
            QCOMPARE(f.create().windowTitle(), QString("morvex 2.0.0.40000"));
        }
    }

    void button8SwitchesTheResultsView() {
        ProgramFixture f;
        TForm1& form = f.start();
        QCOMPARE(form.Button8->text(), QString("Auswahl"));
        QVERIFY(form.StringGrid1->isVisible());
        QVERIFY(!form.ListBox1->isVisible());
        const QString captions[] = {"alle", "auswahl", "alle"};
        for (int click = 0; click < 3; ++click) {
            form.Button8->click();
            const bool listShown = click % 2 == 0;
            QCOMPARE(form.Button8->text(), captions[click]);
            QCOMPARE(form.ListBox1->isVisible(), listShown);
            QCOMPARE(form.StringGrid1->isVisible(), !listShown);
        }
    }

    // A FIFO waits for a writer and /dev/zero never ends: the program starts at once with
    // the defaults and the exceptions file's read error.
    void settingsAndMaskFilesThatAreNoFilesNeverHangTheStart() {
        for (const bool fifo : {true, false}) {
            ProgramFixture f;
            for (const char* name : {"config/morvex.ini", "config/morvexaus.txt"}) {
                QFile::remove(QString::fromStdString(f.tree.path(name)));
                fifo ? f.tree.fifo(name) : f.tree.link(name, "/dev/zero");
            }
            TForm1& form = f.start();
            QVERIFY(form.isVisible());
            QCOMPARE(form.ComboBox1->count(), 0);
            QCOMPARE(
                f.dialogs.errors,
                QStringList{QString::fromStdString("Datei " + f.tree.path("config/morvexaus.txt") +
                                                   " kann nicht geöffnet werden.")});
        }
    }

    void storedBoundsAreLimitedToTheScreen() {
        ProgramFixture f;
        f.tree.file("config/morvex.ini",
                    "[Pos]\r\nTop=2000000000\r\nLeft=-2000000000\r\nHeight=2000000000\r\n"
                    "Width=2147483647\r\n");
        TForm1& form = f.start();
        const QRect screen = QGuiApplication::primaryScreen()->availableVirtualGeometry();
        QVERIFY(form.height() <= std::max(screen.height(), kForm1Height));
        QVERIFY(form.width() <= std::max(screen.width(), kForm1Width));
        QVERIFY(form.y() <= screen.bottom());
        QVERIFY(form.x() >= screen.left() - screen.width());
    }

    void closeSavesBoundsCurrentJobAndColumnWidths() {
        ProgramFixture f;
        f.tree.folder("q");
        f.store().WriteJob(1, "Fotos", f.tree.path("q"), f.tree.path("q"));
        TForm1& form = f.start();
        form.move(70, 40);
        form.resize(900, 480);
        form.setJobListText("nirgends");
        form.StringGrid1->setColumnWidth(0, 44);
        form.StringGrid1->setColumnWidth(1, 300);
        form.StringGrid1->setColumnWidth(2, 0);
        form.Button5->click();
        QVERIFY(!form.isVisible());
        QVERIFY(f.dialogs.errors.isEmpty());
        const auto store = f.store();
        const auto bounds = store.ReadWindowBounds();
        QCOMPARE(bounds.top, 40);
        QCOMPARE(bounds.left, 70);
        QCOMPARE(bounds.height, 480);
        QCOMPARE(bounds.width, 900);
        QCOMPARE(store.ReadCurrentJobName(), std::string("nirgends"));
        const auto widths = store.ReadColumnWidths();
        QCOMPARE(widths.art, 44);
        QCOMPARE(widths.path, 300);
        QCOMPARE(widths.name, 0);
    }

    void refusedSaveAsksBeforeClosing() {
        ProgramFixture f;
        TForm1& form = f.start();
        // Below a regular file nothing can be written, whoever runs the test.
        f.tree.file("blocker");
        f.setConfigFolder(f.tree.path("blocker/config"));
        f.dialogs.answerYes = false;
        form.close();
        QVERIFY(form.isVisible());
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors[0].startsWith("In "));
        QVERIFY(f.dialogs.errors[0].endsWith(" kann nicht geschrieben werden."));
        QCOMPARE(f.dialogs.questions.size(), 1);

        f.dialogs.answerYes = true;
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(f.dialogs.errors.size(), 2);
    }

    void resizeMovesTheControlPanelButNotLabel1() {
        ProgramFixture f;
        TForm1& form = f.start();
        form.resize(kForm1Width, kForm1Height);
        ProgramFixture::settle();
        QWidget* const moving[] = {form.ComboBox1, form.Edit1,  form.Button1, form.Button2,
                                   form.CheckBox1, form.Label7, form.BitBtn1, form.Button5};
        std::vector<int> before;
        for (QWidget* w : moving) before.push_back(w->x());
        const QRect label1 = form.Label1->geometry();
        const QRect grid = form.StringGrid1->geometry();
        const QRect listing = form.ListBox2->geometry();
        const int bar = form.ProgressBar1->height();
        const QRect views = form.DirectoryListBox1->geometry();
        const int panel3 = form.Panel3->width();

        form.resize(kForm1Width + 100, kForm1Height + 50);
        ProgramFixture::settle();
        for (std::size_t i = 0; i < std::size(moving); ++i) {
            QCOMPARE(moving[i]->x(), before[i] + 100);
        }
        QCOMPARE(form.Label1->geometry(), label1);
        QCOMPARE(form.Panel3->width(), panel3);
        QCOMPARE(form.StringGrid1->width(), grid.width() + 100);
        QCOMPARE(form.StringGrid1->height(), grid.height() + 50);
        QCOMPARE(form.ListBox2->height(), listing.height() + 50);
        QCOMPARE(form.ProgressBar1->height(), bar + 50);
        QCOMPARE(form.DirectoryListBox1->geometry(), views);
        QCOMPARE(form.Panel2->height(), 161);
    }

    void splitterRule_data() {
        QTest::addColumn<int>("oldWidth");
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("newWidth");
        QTest::newRow("widened") << 9 << 40 << true << 49;
        QTest::newRow("30 or less snaps to 0") << 9 << 21 << true << 0;
        QTest::newRow("just over 30 stays") << 9 << 22 << true << 31;
        QTest::newRow("narrowed below 30") << 281 << -260 << true << 0;
        QTest::newRow("limited so 30 stay on the right") << 281 << 1000 << true << 281 + 429 - 30;
        QTest::newRow("a click lifts a narrow control to 30") << 9 << 0 << false << 30;
        QTest::newRow("a click leaves a wide control") << 281 << 0 << false << 281;
    }
    void splitterRule() {
        QFETCH(int, oldWidth);
        QFETCH(int, distance);
        QFETCH(bool, moved);
        QFETCH(int, newWidth);
        QCOMPARE(draggedWidth(oldWidth, distance, 429, moved), newWidth);
    }

    void splitterResizesTheBarThenTheFolderArea() {
        ProgramFixture f;
        TForm1& form = f.start();
        form.resize(kForm1Width, kForm1Height);
        ProgramFixture::settle();
        drag(form.Splitter1, 5);
        ProgramFixture::settle();
        QCOMPARE(form.ProgressBar1->width(), 0);
        QCOMPARE(form.Panel3->width(), 281);
        drag(form.Splitter1, 40);
        ProgramFixture::settle();
        QCOMPARE(form.ProgressBar1->width(), 0);
        QCOMPARE(form.Panel3->width(), 321);
        QCOMPARE(form.Panel1->width(), kForm1Width - 321 - 3);
    }

    void focusOrderThroughTheControlPanel() {
        ProgramFixture f;
        TForm1& form = f.start();
        const QList<QWidget*> order = {form.Button1, form.Button2,  form.Button3, form.ComboBox1,
                                       form.Edit1,   form.Edit2,    form.Button4, form.Button5,
                                       form.Button6, form.Button7,  form.Button8, form.BitBtn1,
                                       form.Button9, form.CheckBox1};
        QList<QWidget*> seen;
        for (QWidget* w = form.Button1; seen.size() < order.size(); w = w->nextInFocusChain()) {
            if (order.contains(w) && !seen.contains(w)) seen << w;
        }
        QCOMPARE(seen, order);
    }

    void label7OpensItsAddress() {
        ProgramFixture f;
        TForm1& form = f.start();
        UrlCatcher catcher;
        for (const char* scheme : {"http", "https"}) {
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        }
        form.Label7Click();
        for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
        QVERIFY(catcher.opened.isValid());
        QCOMPARE(catcher.opened, QUrl::fromUserInput(form.Label7->text()));
        QVERIFY(form.Label7->font().underline());
    }

    void helpAndExceptionsWindowsShowModally() {
        ProgramFixture f;
        TForm1& form = f.start();
        QStringList shown;
        f.dialogs.modal = [&](QDialog& window) {
            shown << window.objectName();
            return int(QDialog::Rejected);
        };
        form.BitBtn1->click();
        form.Button9->click();
        QCOMPARE(shown, (QStringList{"Form2", "Form3"}));
    }

    void typingInTheJobListSelectsTheCompletedJob() {
        ProgramFixture f;
        f.tree.folder("a/q");
        f.tree.folder("a/z");
        f.tree.folder("f");
        auto store = f.store();
        store.WriteJob(1, "Fotos", f.tree.path("f"), f.tree.path("f"));
        store.WriteJob(2, "Akten", f.tree.path("a/q"), f.tree.path("a/z"));
        TForm1& form = f.start();
        QVERIFY(form.Edit1->path().empty());
        form.activateWindow();
        form.ComboBox1->setFocus();
        QTest::keyClicks(form.ComboBox1->lineEdit(), "Ak");
        ProgramFixture::settle();
        QCOMPARE(form.ComboBox1->currentText(), QString("Akten"));
        QCOMPARE(form.Edit1->path(), f.tree.path("a/q"));
        QCOMPARE(form.workspace().targetView().directory(), f.tree.path("a/z"));

        // A view moved by hand goes back to the job's folder when the job is picked again.
        form.workspace().sourceView().setDirectory(f.tree.root());
        form.ComboBox1->setCurrentIndex(0);
        emit form.ComboBox1->activated(0);
        QCOMPARE(form.workspace().sourceView().directory(), f.tree.path("a/q"));
    }

    void enterOnAFolderLineMovesTheView() {
        ProgramFixture f;
        f.tree.folder("q/Sub");
        f.tree.file("q/Sub/inner.txt");
        f.store().WriteJob(1, "Job", f.tree.path("q"), f.tree.path("q"));
        f.store().WriteCurrentJobName("Job");
        TForm1& form = f.start();
        auto* view = form.DirectoryListBox1;
        const auto* model = view->model();
        int sub = -1;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == "Sub") sub = row;
        }
        QVERIFY(sub >= 0);
        view->setCurrentIndex(model->index(sub, 0));
        QCOMPARE(form.workspace().sourceView().directory(), f.tree.path("q"));
        QTest::keyClick(view, Qt::Key_Return);
        ProgramFixture::settle();
        QCOMPARE(form.workspace().sourceView().directory(), f.tree.path("q/Sub"));
        QCOMPARE(lines(form.ListBox2->model()), (QStringList{"[.]", "[..]", "inner.txt"}));
        QCOMPARE(view->currentIndex().data().toString(), QString("Sub"));
    }
};

static const bool registered = uitest::add<MainWindowTest>("MainWindowTest");

#include "MainWindowTest.moc"
