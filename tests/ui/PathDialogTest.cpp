// The folder chooser's rules and results, with the browser answered by the test.

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "FakeDialogs.h"
#include "UiTest.h"
#include "engine/MorvexError.h"
#include "engine/platform/FileSystem.h"
#include "support/TempTree.h"
#include "ui/PathDialog.h"

namespace {

// Runs TPathDialog with FakeDialogs in place of a real modal run. Each browser test stores a
// function built by answer() in dialogs.modal and then calls ChooseFolder(), which brings that
// function the browse window. The function reads or steers the QFileDialog inside the window and
// ends by choosing or cancelling. Afterwards the test compares the returned bool and Directory()
// with folders made in the temporary tree. The last test uses the real Dialogs and closes the
// window from a timer.
QFileDialog* browserOf(QDialog& window) {
    return window.findChild<QFileDialog*>();
}

// encodeName gives the bytes of the name as the file system takes them, so the result compares
// directly with the std::string paths of the tree and of currentFolder().
std::string folderShown(QDialog& window) {
    return QFile::encodeName(browserOf(window)->directory().absolutePath()).toStdString();
}

// Shows the browser, lets `act` look and answer, and chooses the folder the browser shows
// when `act` returns true, else cancels.
std::function<int(QDialog&)> answer(std::function<bool(QDialog&)> act) {
    // `act` is captured by copy because the returned function outlives this call. What `act`
    // itself captures by reference must live until ChooseFolder() has returned.
    return [act](QDialog& window) {
        // Shown before `act` runs, since isVisible() is false for every label in a window that is
        // still hidden.
        window.show();
        if (act(window)) {
            // The browser's own "choose" button, as the user presses it.
            browserOf(window)->findChild<QDialogButtonBox*>()->buttons().first()->click();
        } else {
            window.reject();
        }
        return window.result();
    };
}

// Makes `path` the current item of the browser's list, as a click on it does.
void clickItem(QDialog& window, const std::string& path) {
    // "listView" is the object name Qt's own file dialog gives its list. A native dialog of the
    // platform would have no such child.
    auto* list = browserOf(window)->findChild<QListView*>("listView");
    auto* files = browserOf(window)->findChild<QFileSystemModel*>();
    // The index is taken from the file system model and handed to the list unmapped, so this holds
    // only while the list shows that model directly, with no proxy model between them.
    list->setCurrentIndex(files->index(QString::fromStdString(path)));
}

}  // namespace

class PathDialogTest : public QObject {
    Q_OBJECT
    FakeDialogs dialogs;
    // One tree serves all tests of this object, so folders made by one test are still there in the
    // next. The tests therefore use names of their own.
    morvex::test::TempTree tree;

private slots:
    // Qt Test calls this before each test function and each data row. It drops the modal function
    // of the test before, whose captured locals are gone, along with the messages collected there.
    void init() { dialogs = FakeDialogs(); }

    void directoryRule_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trailing separator dropped") << "/data/x/"
                                                    << "/data/x";
        QTest::newRow("only one dropped") << "/data/x//"
                                          << "/data/x/";
        QTest::newRow("plain folder kept") << "/data/x"
                                           << "/data/x";
        // Dropping this separator would leave an empty text, which by the row below means the
        // current folder.
        QTest::newRow("root stays the root") << "/"
                                             << "/";
        QTest::newRow("empty is the current folder")
            << "" << QString::fromStdString(morvex::platform::currentFolder());
    }
    void directoryRule() {
        QFETCH(QString, written);
        QFETCH(QString, stored);
        TPathDialog chooser(nullptr, dialogs);
        chooser.setDirectory(written.toStdString());
        QCOMPARE(QString::fromStdString(chooser.Directory()), stored);
    }

    void emptyDirectoryOpensAtCurrentFolderAndStaysAfterCancel() {
        // No folder is set here, so the test covers the initial value too. The browser opens at
        // the current folder, and that folder is stored although the user cancels.
        TPathDialog chooser(nullptr, dialogs);
        std::string opened;
        dialogs.modal = answer([&](QDialog& w) {
            opened = folderShown(w);
            return false;
        });
        QVERIFY(!chooser.ChooseFolder());
        QCOMPARE(opened, morvex::platform::currentFolder());
        QCOMPARE(chooser.Directory(), morvex::platform::currentFolder());
    }

    void trailingSeparatorOpensThereAndIsDroppedEvenOnCancel() {
        tree.folder("Data");
        TPathDialog chooser(nullptr, dialogs);
        chooser.setDirectory(tree.path("Data"));
        // Written as the program writes it at a double-click: straight into the field.
        chooser.setDirectory(tree.path("Data") + "/");
        std::string opened;
        dialogs.modal = answer([&](QDialog& w) {
            opened = folderShown(w);
            return false;
        });
        QVERIFY(!chooser.ChooseFolder());
        QCOMPARE(opened, tree.path("Data"));
        QCOMPARE(chooser.Directory(), tree.path("Data"));
    }

    void chosenFolderBecomesDirectory() {
        tree.folder("Quelle/Fotos");
        TPathDialog chooser(nullptr, dialogs);
        // Starts one level above the goal, so the result can only come from the browser and not
        // from the folder stored before.
        chooser.setDirectory(tree.root());
        dialogs.modal = answer([&](QDialog& w) {
            browserOf(w)->setDirectory(QString::fromStdString(tree.path("Quelle/Fotos")));
            return true;
        });
        QVERIFY(chooser.ChooseFolder());
        QCOMPARE(chooser.Directory(), tree.path("Quelle/Fotos"));
    }

    void chosenRootKeepsItsSeparator() {
        TPathDialog chooser(nullptr, dialogs);
        dialogs.modal = answer([](QDialog& w) {
            browserOf(w)->setDirectory("/");
            return true;
        });
        QVERIFY(chooser.ChooseFolder());
        QCOMPARE(chooser.Directory(), std::string("/"));
        // Writes back what was just read: "/" must survive the round trip and not shrink to an
        // empty text.
        chooser.setDirectory(chooser.Directory());
        QCOMPARE(chooser.Directory(), std::string("/"));
    }

    void titleAndStatusLine() {
        TPathDialog chooser(nullptr, dialogs);
        chooser.setStatusText("vorher");
        QCOMPARE(chooser.StatusText(), QString("vorher"));
        struct Seen {
            bool titleShown, statusShown;
            QString title, status;
        };
        // Runs the chooser once and copies the labels' state into `seen` while the window is open,
        // because the labels may not outlive ChooseFolder().
        auto look = [&](Seen& seen) {
            dialogs.modal = answer([&](QDialog& w) {
                // Only direct children count, which keeps out the labels inside the QFileDialog.
                // They come in the order they were added to the window: title first, then status
                // line.
                const auto labels = w.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
                seen = {labels[0]->isVisible(), labels[1]->isVisible(), labels[0]->text(),
                        labels[1]->text()};
                return false;
            });
            chooser.ChooseFolder();
        };
        Seen seen{};
        look(seen);
        QVERIFY(!seen.titleShown);
        // The status text is already "vorher" here. Setting a text alone does not show the line;
        // setShowStatus(true) does.
        QVERIFY(!seen.statusShown);

        chooser.setTitle("Quelle");
        chooser.setShowStatus(true);
        look(seen);
        QVERIFY(seen.titleShown);
        QCOMPARE(seen.title, QString("Quelle"));
        QVERIFY(seen.statusShown);
        QCOMPARE(seen.status, QString("vorher"));
    }

    void eventsTalkToTheOpenBrowser() {
        tree.folder("A");
        tree.folder("B");
        TPathDialog chooser(nullptr, dialogs);
        chooser.setShowStatus(true);
        // Opens at A while the show event asks for B. Seeing B in `opened` proves that
        // setDirectory() moved the open browser.
        chooser.setDirectory(tree.path("A"));
        int shows = 0;
        QDialog* openWindow = nullptr;
        chooser.setOnShow([&](TPathDialog& sender) {
            ++shows;
            openWindow = sender.browseWindow();
            sender.setDirectory(tree.path("B"));
            sender.setStatusText("bereit");
        });
        std::vector<std::string> selected;
        chooser.setOnSelect(
            [&](TPathDialog&, const std::string& path) { selected.push_back(path); });
        std::string opened;
        QString status;
        dialogs.modal = answer([&](QDialog& w) {
            opened = folderShown(w);
            status = w.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)[1]->text();
            // The browser shows the tree's root while A is the current item in it. Choosing must
            // give the item, A, and not the folder shown.
            browserOf(w)->setDirectory(QString::fromStdString(tree.root()));
            clickItem(w, tree.path("A"));
            return true;
        });
        QVERIFY(chooser.ChooseFolder());
        QCOMPARE(shows, 1);
        // The pointer is only compared with null, never followed, as the window may be gone by
        // now.
        QVERIFY(openWindow != nullptr);
        QCOMPARE(chooser.browseWindow(), nullptr);
        QCOMPARE(opened, tree.path("B"));
        QCOMPARE(status, QString("bereit"));
        // Looks for A anywhere in the list, since moving the browser may report other paths as
        // well.
        QVERIFY(std::find(selected.begin(), selected.end(), tree.path("A")) != selected.end());
        QCOMPARE(chooser.Directory(), tree.path("A"));

        // Closed again: writing only stores.
        chooser.setStatusText("danach");
        QCOMPARE(chooser.StatusText(), QString("danach"));
    }

    void eventErrorsAreShownAndTheBrowserGoesOn() {
        tree.folder("C");
        TPathDialog chooser(nullptr, dialogs);
        // The exception must not leave ChooseFolder(): its text arrives in dialogs.messages, not
        // in dialogs.errors, and the choice of C still counts.
        chooser.setOnShow([](TPathDialog&) { throw morvex::MorvexError("kaputt"); });
        dialogs.modal = answer([&](QDialog& w) {
            browserOf(w)->setDirectory(QString::fromStdString(tree.path("C")));
            return true;
        });
        QVERIFY(chooser.ChooseFolder());
        QCOMPARE(dialogs.messages, QStringList{"kaputt"});
        QVERIFY(dialogs.errors.isEmpty());
        QCOMPARE(chooser.Directory(), tree.path("C"));
    }

    void rootItemIsTheBrowsersFirstPlace() {
        TPathDialog chooser(nullptr, dialogs);
        QCOMPARE(chooser.RootItem(), TRootItem::riMyComputer);
        QList<QUrl> places;
        dialogs.modal = answer([&](QDialog& w) {
            places = browserOf(w)->sidebarUrls();
            return false;
        });
        chooser.ChooseFolder();
        // value(0) gives an empty QUrl when the list is empty, so a missing sidebar fails the
        // comparison instead of stopping the program.
        QCOMPARE(places.value(0), QUrl::fromLocalFile("/"));

        chooser.setRootItem(TRootItem::riDesktop);
        chooser.ChooseFolder();
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // A machine without a desktop folder, such as a build server, falls back to the home
        // folder.
        const QString expected = QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
        QCOMPARE(places.value(0), QUrl::fromLocalFile(expected));
    }

    void realModalRunCancelledByTheUser() {
        Dialogs real;
        TPathDialog chooser(nullptr, real);
        chooser.setDirectory(tree.root());
        // Queued before the window exists. The timer fires only once ChooseFolder() runs its modal
        // event loop, and by then the window is the active modal widget.
        QTimer::singleShot(0, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
        });
        QVERIFY(!chooser.ChooseFolder());
        QCOMPARE(chooser.Directory(), tree.root());
    }
};

static const bool registered = uitest::add<PathDialogTest>("PathDialogTest");

#include "PathDialogTest.moc"
