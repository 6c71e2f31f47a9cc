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
#include "ui/FolderChooser.h"

namespace {

// The file dialog is embedded somewhere inside the chooser's window, so it is looked up at any
// depth.
QFileDialog* browserOf(QDialog& window) {
    return window.findChild<QFileDialog*>();
}

// encodeName turns the path into the file system's bytes, which is the form the std::string paths
// of the temporary tree are compared in.
std::string folderShown(QDialog& window) {
    return QFile::encodeName(browserOf(window)->directory().absolutePath()).toStdString();
}

// Shows the browser, lets `act` look and answer, and chooses the folder the browser shows
// when `act` returns true, else cancels.
std::function<int(QDialog&)> answer(std::function<bool(QDialog&)> act) {
    // The result is meant for `dialogs.modal`, which choose() reaches through runModal(). The
    // whole visit runs inside that call without an event loop, so `act` may capture the test's
    // locals by reference.
    return [act](QDialog& window) {
        // Showing comes first, so what the chooser does when it appears has already happened when
        // `act` looks.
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
    // "listView" is the object name Qt's own file dialog gives its list, so this needs the widget
    // dialog, not the platform's native one.
    auto* list = browserOf(window)->findChild<QListView*>("listView");
    auto* files = browserOf(window)->findChild<QFileSystemModel*>();
    // The index comes straight from the file system model, so the list must show that model
    // without a proxy in between. The list should already be at the folder that contains `path`.
    list->setCurrentIndex(files->index(QString::fromStdString(path)));
}

}  // namespace

// Most tests set up a chooser, install an answer() as the fake's modal run, call choose() and
// compare the stored folder afterwards. Anything about the open browser is noted inside the answer
// and checked once it has closed.
class FolderChooserTest : public QObject {
    Q_OBJECT
    FakeDialogs dialogs;
    // Unlike the dialogs, the tree is not renewed between tests, so folders made by one remain for
    // the next; each test uses names of its own.
    morvex::test::TempTree tree;

private slots:
    void init() { dialogs = FakeDialogs(); }

    void directoryRule_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trailing separator dropped") << "/data/x/"
                                                    << "/data/x";
        // Just one separator goes each time a folder is stored: "/data/x//" becomes "/data/x/",
        // not "/data/x".
        QTest::newRow("only one dropped") << "/data/x//"
                                          << "/data/x/";
        QTest::newRow("plain folder kept") << "/data/x"
                                           << "/data/x";
        // The root is exempt, because dropping its separator would leave the empty string, which
        // stands for the current folder.
        QTest::newRow("root stays the root") << "/"
                                             << "/";
        QTest::newRow("empty is the current folder")
            << "" << QString::fromStdString(morvex::platform::currentFolder());
    }
    void directoryRule() {
        QFETCH(QString, written);
        QFETCH(QString, stored);
        FolderChooser chooser(nullptr, dialogs);
        chooser.setFolder(written.toStdString());
        QCOMPARE(QString::fromStdString(chooser.folder()), stored);
    }

    void emptyDirectoryOpensAtCurrentFolderAndStaysAfterCancel() {
        FolderChooser chooser(nullptr, dialogs);
        std::string opened;
        dialogs.modal = answer([&](QDialog& w) {
            opened = folderShown(w);
            return false;
        });
        QVERIFY(!chooser.choose());
        QCOMPARE(opened, morvex::platform::currentFolder());
        // Cancelling doesn't bring the empty string back: the chooser reports the current folder
        // it opened at.
        QCOMPARE(chooser.folder(), morvex::platform::currentFolder());
    }

    void trailingSeparatorOpensThereAndIsDroppedEvenOnCancel() {
        tree.folder("Data");
        FolderChooser chooser(nullptr, dialogs);
        chooser.setFolder(tree.path("Data"));
        // Written as the program writes it at a double-click: straight into the field.
        chooser.setFolder(tree.path("Data") + "/");
        std::string opened;
        dialogs.modal = answer([&](QDialog& w) {
            opened = folderShown(w);
            return false;
        });
        QVERIFY(!chooser.choose());
        QCOMPARE(opened, tree.path("Data"));
        QCOMPARE(chooser.folder(), tree.path("Data"));
    }

    void chosenFolderBecomesDirectory() {
        tree.folder("Quelle/Fotos");
        FolderChooser chooser(nullptr, dialogs);
        chooser.setFolder(tree.root());
        dialogs.modal = answer([&](QDialog& w) {
            browserOf(w)->setDirectory(QString::fromStdString(tree.path("Quelle/Fotos")));
            return true;
        });
        QVERIFY(chooser.choose());
        QCOMPARE(chooser.folder(), tree.path("Quelle/Fotos"));
    }

    void chosenRootKeepsItsSeparator() {
        FolderChooser chooser(nullptr, dialogs);
        dialogs.modal = answer([](QDialog& w) {
            browserOf(w)->setDirectory("/");
            return true;
        });
        QVERIFY(chooser.choose());
        QCOMPARE(chooser.folder(), std::string("/"));
        // Storing the chooser's own result again must change nothing, even for the root, where the
        // separator rule could strip it.
        chooser.setFolder(chooser.folder());
        QCOMPARE(chooser.folder(), std::string("/"));
    }

    void titleAndStatusLine() {
        FolderChooser chooser(nullptr, dialogs);
        chooser.setStatusText("vorher");
        QCOMPARE(chooser.statusText(), QString("vorher"));
        struct Seen {
            bool titleShown, statusShown;
            QString title, status;
        };
        auto look = [&](Seen& seen) {
            dialogs.modal = answer([&](QDialog& w) {
                // Only direct children are searched, since the embedded file dialog has labels of
                // its own. The title comes first and the status line second, so their order in the
                // window matters here.
                const auto labels = w.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
                seen = {labels[0]->isVisible(), labels[1]->isVisible(), labels[0]->text(),
                        labels[1]->text()};
                return false;
            });
            chooser.choose();
        };
        Seen seen{};
        look(seen);
        // Both lines are hidden at first. The status text was set above, but it stays out of sight
        // until setShowsStatus(true).
        QVERIFY(!seen.titleShown);
        QVERIFY(!seen.statusShown);

        chooser.setTitle("Quelle");
        chooser.setShowsStatus(true);
        look(seen);
        QVERIFY(seen.titleShown);
        QCOMPARE(seen.title, QString("Quelle"));
        QVERIFY(seen.statusShown);
        QCOMPARE(seen.status, QString("vorher"));
    }

    void eventsTalkToTheOpenBrowser() {
        tree.folder("A");
        tree.folder("B");
        FolderChooser chooser(nullptr, dialogs);
        chooser.setShowsStatus(true);
        chooser.setFolder(tree.path("A"));
        int shows = 0;
        QDialog* openWindow = nullptr;
        // Runs as the browser appears. The folder and status set here must reach the open window,
        // so it is seen at B although A was stored before choose().
        chooser.setOnShown([&](FolderChooser& sender) {
            ++shows;
            openWindow = sender.browseWindow();
            sender.setFolder(tree.path("B"));
            sender.setStatusText("bereit");
        });
        std::vector<std::string> selected;
        chooser.setOnSelectionChanged(
            [&](FolderChooser&, const std::string& path) { selected.push_back(path); });
        std::string opened;
        QString status;
        dialogs.modal = answer([&](QDialog& w) {
            opened = folderShown(w);
            status = w.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)[1]->text();
            // Moves the browser up to the root so that A is an item in its list. With A clicked,
            // the choice is A, not the root folder being shown.
            browserOf(w)->setDirectory(QString::fromStdString(tree.root()));
            clickItem(w, tree.path("A"));
            return true;
        });
        QVERIFY(chooser.choose());
        QCOMPARE(shows, 1);
        QVERIFY(openWindow != nullptr);
        // The window can be reached only while it is open; once choose() returns, the pointer is
        // null again.
        QCOMPARE(chooser.browseWindow(), nullptr);
        QCOMPARE(opened, tree.path("B"));
        QCOMPARE(status, QString("bereit"));
        // Searches instead of comparing the whole list, because moving between folders may report
        // other paths as well.
        QVERIFY(std::find(selected.begin(), selected.end(), tree.path("A")) != selected.end());
        QCOMPARE(chooser.folder(), tree.path("A"));

        // Closed again: writing only stores.
        chooser.setStatusText("danach");
        QCOMPARE(chooser.statusText(), QString("danach"));
    }

    void eventErrorsAreShownAndTheBrowserGoesOn() {
        tree.folder("C");
        FolderChooser chooser(nullptr, dialogs);
        chooser.setOnShown([](FolderChooser&) { throw morvex::MorvexError("kaputt"); });
        dialogs.modal = answer([&](QDialog& w) {
            browserOf(w)->setDirectory(QString::fromStdString(tree.path("C")));
            return true;
        });
        QVERIFY(chooser.choose());
        // The exception from the handler ends in showMessage, not showError, with its text
        // unchanged, and the folder can still be chosen.
        QCOMPARE(dialogs.messages, QStringList{"kaputt"});
        QVERIFY(dialogs.errors.isEmpty());
        QCOMPARE(chooser.folder(), tree.path("C"));
    }

    void rootItemIsTheBrowsersFirstPlace() {
        FolderChooser chooser(nullptr, dialogs);
        QCOMPARE(chooser.root(), ChooserRoot::computer);
        QList<QUrl> places;
        dialogs.modal = answer([&](QDialog& w) {
            places = browserOf(w)->sidebarUrls();
            return false;
        });
        chooser.choose();
        // value(0) gives an empty URL if the sidebar has no entries, so the comparison fails
        // instead of reading out of range.
        QCOMPARE(places.value(0), QUrl::fromLocalFile("/"));

        chooser.setRoot(ChooserRoot::desktop);
        // The answer installed above is still in place, so this second run overwrites `places`
        // with the new sidebar.
        chooser.choose();
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // Where the desktop folder doesn't exist, the home folder is expected in its place, so the
        // test also works on machines without a desktop.
        const QString expected = QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
        QCOMPARE(places.value(0), QUrl::fromLocalFile(expected));
    }

    void realModalRunCancelledByTheUser() {
        Dialogs real;
        FolderChooser chooser(nullptr, real);
        chooser.setFolder(tree.root());
        // Uses the real modal run, which blocks, so the cancel is queued first and fires from
        // inside the dialog's event loop.
        QTimer::singleShot(0, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
        });
        QVERIFY(!chooser.choose());
        QCOMPARE(chooser.folder(), tree.root());
    }
};

static const bool registered = uitest::add<FolderChooserTest>("FolderChooserTest");

#include "FolderChooserTest.moc"
