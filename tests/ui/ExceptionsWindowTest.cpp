// The exceptions window: loading, its three commands, saving at every close, a failed save.

#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "FakeDialogs.h"
#include "FindControl.h"
#include "UiTest.h"
#include "engine/Workspace.h"
#include "support/TempTree.h"
#include "ui/ExceptionsWindow.h"

using morvex::ExceptionList;
using morvex::test::TempTree;

namespace {

// Reads column 0 of the view's model, not the workspace's list, so a test can compare what the
// window displays with what it stores.
QStringList shown(const QListView& view) {
    QStringList rows;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        rows << view.model()->index(row, 0).data().toString();
    }
    return rows;
}

QStringList toStrings(const ExceptionList& masks) {
    QStringList list;
    for (const auto& mask : masks) list << QString::fromStdString(mask);
    return list;
}

// Asks for the selection rather than the current index, because a view can have a current row with
// nothing selected. nullopt keeps "nothing selected" distinct from row 0.
std::optional<int> selectedRow(const QListView& view) {
    const auto rows = view.selectionModel()->selectedIndexes();
    if (rows.isEmpty()) return std::nullopt;
    return rows.first().row();
}

}  // namespace

// Each test opens a window over the workspace's mask list, drives it through its public commands
// or real key and mouse input, and then checks up to three places that must agree: the list in the
// workspace, the rows in the view and the bytes in the file. The fake dialogs supply the answers
// and record what was asked.
class ExceptionsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempTree> tree_;
    std::unique_ptr<morvex::Workspace> workspace_;
    FakeDialogs user_;

    std::string filePath() const { return tree_->path("morvexaus.txt"); }
    // Returned by reference, so the window works on the workspace's own list and the tests see its
    // edits here. Valid only between init() and cleanup().
    ExceptionList& masks() { return workspace_->exceptions(); }

    // The window has no parent, so the returned pointer is its only owner. The file at `path` need
    // not exist; the tests for failed loading and saving rely on that.
    std::unique_ptr<ExceptionsWindow> openWindow(const std::string& path) {
        return std::make_unique<ExceptionsWindow>(nullptr, user_, masks(), path);
    }
    // A window over the masks a, b, c, with the row `selected` selected.
    std::unique_ptr<ExceptionsWindow> formOverAbc(std::optional<int> selected) {
        // The file has to be written before the window is made, because the constructor is what
        // loads it.
        tree_->file("morvexaus.txt", "a\r\nb\r\nc\r\n");
        auto window = openWindow(filePath());
        if (selected)
            control<QListView>(*window, "maskList")
                ->setCurrentIndex(
                    control<QListView>(*window, "maskList")->model()->index(*selected, 0));
        return window;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row never
    // sees masks, files or answers left by the one before.
    void init() {
        tree_ = std::make_unique<TempTree>();
        workspace_ = std::make_unique<morvex::Workspace>(tree_->root());
        user_ = FakeDialogs();
    }
    // Undoes init() in reverse: the workspace was built on the tree's root, so the tree goes last.
    void cleanup() {
        workspace_.reset();
        tree_.reset();
    }

    void creationLoadsTheFileIntoTheWorkspaceList() {
        // Holds a blank line and has no break after "b". The blank line counts as an entry and the
        // unfinished last line is kept, which gives three masks.
        tree_->file("morvexaus.txt", "a\r\n\r\nb");
        auto window = openWindow(filePath());
        QCOMPARE(toStrings(masks()), QStringList({"a", "", "b"}));
        QCOMPARE(shown(*control<QListView>(*window, "maskList")), QStringList({"a", "", "b"}));
        QVERIFY(user_.errors.isEmpty());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Außnahmen"));
    }

    void creationWithoutAFileShowsWhyAndStartsEmpty() {
        auto window = openWindow(filePath());
        // A missing file is reported once, with its full path, and the window is still created and
        // usable over an empty list.
        QCOMPARE(user_.errors, QStringList{QString::fromStdString("Datei " + filePath() +
                                                                  " kann nicht geöffnet werden.")});
        QVERIFY(masks().empty());
        QCOMPARE(control<QListView>(*window, "maskList")->model()->rowCount(), 0);
    }

    void neuAppendsWhateverThePromptAnswers_data() {
        QTest::addColumn<std::optional<std::string>>("answer");
        QTest::addColumn<QString>("appended");
        QTest::addColumn<QByteArray>("file");
        // Cancelling hands back the default text, which for a new mask is "*.*". A cancelled
        // prompt therefore still appends an entry.
        QTest::newRow("cancelled")
            << std::optional<std::string>() << "*.*" << QByteArray("a\r\nb\r\nc\r\n*.*\r\n");
        // An emptied answer is stored as an empty mask and saved as a bare CR LF, so the file ends
        // in two breaks after "c".
        QTest::newRow("emptied") << std::optional<std::string>("") << ""
                                 << QByteArray("a\r\nb\r\nc\r\n\r\n");
        // The mask's syntax is not checked on entry: the unclosed bracket is stored and saved as
        // typed.
        QTest::newRow("malformed") << std::optional<std::string>("[abc") << "[abc"
                                   << QByteArray("a\r\nb\r\nc\r\n[abc\r\n");
    }
    void neuAppendsWhateverThePromptAnswers() {
        QFETCH(std::optional<std::string>, answer);
        QFETCH(QString, appended);
        QFETCH(QByteArray, file);
        auto window = formOverAbc(1);
        user_.promptAnswers = {answer};
        window->addMask();
        QCOMPARE(user_.prompts, QStringList{"Eingabe/Maske/*.*"});
        QCOMPARE(toStrings(masks()), QStringList({"a", "b", "c", appended}));
        QCOMPARE(shown(*control<QListView>(*window, "maskList")), toStrings(masks()));
        // Appending must not move the selection: "b" in row 1 stays selected, not the new row 3.
        QCOMPARE(selectedRow(*control<QListView>(*window, "maskList")), std::optional<int>(1));
        // The window was never shown, yet closing it still saves, so the file can be compared
        // right after.
        window->close();
        QCOMPARE(QByteArray::fromStdString(tree_->read("morvexaus.txt")), file);
    }

    void aendernReplacesTheSelectedEntryInPlace_data() {
        QTest::addColumn<std::optional<std::string>>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("confirmed")
            << std::optional<std::string>("x") << QStringList({"a", "x", "c"});
        // The default offered is the old mask, so a cancelled prompt replaces "b" with "b" and the
        // list looks untouched.
        QTest::newRow("cancelled") << std::optional<std::string>() << QStringList({"a", "b", "c"});
    }
    void aendernReplacesTheSelectedEntryInPlace() {
        QFETCH(std::optional<std::string>, answer);
        QFETCH(QStringList, after);
        auto window = formOverAbc(1);
        user_.promptAnswers = {answer};
        window->changeMask();
        QCOMPARE(user_.prompts, QStringList{"Eingabe/Maske/b"});
        QCOMPARE(toStrings(masks()), after);
        QCOMPARE(shown(*control<QListView>(*window, "maskList")), after);
        QCOMPARE(selectedRow(*control<QListView>(*window, "maskList")), std::optional<int>(1));
    }

    void loeschenRemovesTheSelectedEntryWithoutAsking_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << 0 << QStringList({"b", "c"});
        QTest::newRow("middle") << 1 << QStringList({"a", "c"});
        QTest::newRow("last") << 2 << QStringList({"a", "b"});
    }
    void loeschenRemovesTheSelectedEntryWithoutAsking() {
        QFETCH(int, selected);
        QFETCH(QStringList, after);
        auto window = formOverAbc(selected);
        window->deleteMask();
        QCOMPARE(toStrings(masks()), after);
        QCOMPARE(shown(*control<QListView>(*window, "maskList")), after);
        // The selection is cleared rather than passed to a neighbour, so a second delete can't
        // remove another mask until the user selects one.
        QCOMPARE(selectedRow(*control<QListView>(*window, "maskList")), std::nullopt);
        QVERIFY(user_.errors.isEmpty());
        QVERIFY(user_.questions.isEmpty());
    }

    void aendernAndLoeschenWithoutSelectionChangeNothing() {
        auto window = formOverAbc(std::nullopt);
        window->changeMask();
        window->deleteMask();
        // Without a selection there is no old mask to offer, so the command must return before it
        // prompts.
        QVERIFY(user_.prompts.empty());
        QCOMPARE(toStrings(masks()), QStringList({"a", "b", "c"}));
    }

    void everyCloseRewritesTheFile_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("CR LF") << QByteArray("a\r\n\r\nb\r\n") << QByteArray("a\r\n\r\nb\r\n");
        // Either kind of line break is read, but CR LF is written after each entry, the last
        // included: "a\nb" grows from 3 bytes to 6.
        QTest::newRow("LF, no last break") << QByteArray("a\nb") << QByteArray("a\r\nb\r\n");
        // An empty file means no entries, not one empty mask; otherwise the save would write a
        // lone CR LF.
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }
    void everyCloseRewritesTheFile() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        tree_->file("morvexaus.txt", before.toStdString());
        auto window = openWindow(filePath());
        window->show();
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(QByteArray::fromStdString(tree_->read("morvexaus.txt")), after);
    }

    void deletingEveryEntryLeavesAnEmptyFile() {
        auto window = formOverAbc(0);
        // Each delete clears the selection, so row 0 has to be selected again every round: "a"
        // goes first, then "b", then "c".
        for (int i = 0; i < 3; ++i) {
            control<QListView>(*window, "maskList")
                ->setCurrentIndex(control<QListView>(*window, "maskList")->model()->index(0, 0));
            window->deleteMask();
        }
        window->close();
        QCOMPARE(tree_->read("morvexaus.txt"), std::string());
    }

    void failedSaveKeepsTheWindowOpenUntilASaveSucceeds() {
        tree_->file("blocker");  // a file where the settings folder should be: ENOTDIR
        const std::string path = tree_->path("blocker/morvexaus.txt");
        auto window = openWindow(path);
        // Opening has already reported that the file can't be read. Clearing that leaves only the
        // save error for the check below.
        user_.errors.clear();
        window->show();
        window->close();
        // The fake answers No by default, so the question that follows the save error keeps the
        // window open.
        QVERIFY(window->isVisible());
        QCOMPARE(user_.errors, QStringList{QString::fromStdString("Datei " + path +
                                                                  " kann nicht erstellt werden.")});
        QCOMPARE(user_.questions.size(), 1);

        // With the blocking file gone, the save creates the folder "blocker" as well as the file
        // in it. The question count stays at 1, since a successful save asks nothing.
        std::filesystem::remove(tree_->path("blocker"));
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(user_.questions.size(), 1);
        QVERIFY(tree_->exists("blocker/morvexaus.txt"));
    }

    void failedSaveClosesWhenTheUserSaysSo() {
        tree_->file("blocker");
        auto window = openWindow(tree_->path("blocker/morvexaus.txt"));
        user_.promptAnswers = {std::optional<std::string>("*.tmp")};
        window->addMask();
        user_.answerYes = true;
        window->show();
        window->close();
        QVERIFY(!window->isVisible());
        // Nothing could be loaded, so the added mask is the only one. It stays in the workspace's
        // list although it never reached the disk.
        QCOMPARE(toStrings(masks()), QStringList({"*.tmp"}));
    }

    void enterNeitherClosesNorClicks() {
        auto window = formOverAbc(std::nullopt);
        window->show();
        control<QListView>(*window, "maskList")->setFocus();
        // A QDialog passes Return on to its default or auto-default button even when the focus is
        // in a list, so a button left with that role would be pressed here.
        QTest::keyClick(control<QListView>(*window, "maskList"), Qt::Key_Return);
        QVERIFY(window->isVisible());
        QVERIFY(user_.prompts.empty());
        QCOMPARE(tree_->read("morvexaus.txt"), std::string("a\r\nb\r\nc\r\n"));
    }

    // Esc closes the window as "beenden" does, and like it saves the list first.
    void escClosesThroughTheSave() {
        auto window = formOverAbc(1);
        window->deleteMask();
        window->show();
        control<QListView>(*window, "maskList")->setFocus();
        // QDialog handles Esc by reject(), which hides the dialog without a close event. The
        // missing "b" in the file shows that the save ran all the same.
        QTest::keyClick(control<QListView>(*window, "maskList"), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(tree_->read("morvexaus.txt"), std::string("a\r\nc\r\n"));
    }

    void modalShowingEndsWithBeendenAndKeepsPlaceAndList() {
        auto window = formOverAbc(2);
        QCOMPARE(window->pos(), QPoint(556, 178));
        // Queued before exec(), because exec() blocks; the timer fires once its event loop is
        // running. Passing the window as context drops the call if the window is gone by then.
        QTimer::singleShot(0, window.get(), [&window] {
            window->move(40, 50);
            QTest::mouseClick(control<QPushButton>(*window, "closeButton"), Qt::LeftButton);
        });
        window->exec();
        QVERIFY(!window->isVisible());

        QTimer::singleShot(0, window.get(), [&window] { window->close(); });
        window->exec();
        // The second showing keeps the place the user moved the window to, instead of returning to
        // 556, 178. The list and the selected row survive too.
        QCOMPARE(window->pos(), QPoint(40, 50));
        QCOMPARE(shown(*control<QListView>(*window, "maskList")), QStringList({"a", "b", "c"}));
        QCOMPARE(selectedRow(*control<QListView>(*window, "maskList")), std::optional<int>(2));
    }
};

static const bool registered = uitest::add<ExceptionsWindowTest>("ExceptionsWindowTest");

#include "ExceptionsWindowTest.moc"
