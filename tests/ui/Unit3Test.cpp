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
#include "UiTest.h"
#include "engine/Workspace.h"
#include "support/TempTree.h"
#include "ui/Unit3.h"

using morvex::ExceptionList;
using morvex::test::TempTree;

namespace {

// Reads the rows through the view's own model, so a test compares what is displayed and not just
// the masks behind it.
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

// Asks for the selection, not the current index, as Qt lets the two differ; nullopt means that no
// row is selected.
std::optional<int> selectedRow(const QListView& view) {
    const auto rows = view.selectionModel()->selectedIndexes();
    if (rows.isEmpty()) return std::nullopt;
    return rows.first().row();
}

}  // namespace

// Tests the window by calling its slots directly, with a temporary folder, a workspace and
// scripted dialogs made anew for each test. Masks go from the file into the workspace's list when
// the window is created, are changed there by the commands, and go back to the file on closing;
// the tests compare file, list and view.
class Unit3Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TempTree> tree_;
    std::unique_ptr<morvex::Workspace> workspace_;
    // Answers in place of the user and records the errors, prompts and questions, so no test waits
    // for a click.
    FakeDialogs user_;

    std::string filePath() const { return tree_->path("morvexaus.txt"); }
    ExceptionList& masks() { return workspace_->exceptions(); }

    // The window works on the workspace's own list, so the workspace must outlive it. Each window
    // is a local of its test and thus gone before cleanup() resets the workspace.
    std::unique_ptr<TForm3> form(const std::string& path) {
        return std::make_unique<TForm3>(nullptr, user_, masks(), path);
    }
    // A window over the masks a, b, c, with the row `selected` selected.
    std::unique_ptr<TForm3> formOverAbc(std::optional<int> selected) {
        tree_->file("morvexaus.txt", "a\r\nb\r\nc\r\n");
        auto window = form(filePath());
        // Setting the current index selects the row too, which is what the commands go by.
        if (selected)
            window->ListBox1->setCurrentIndex(window->ListBox1->model()->index(*selected, 0));
        return window;
    }

private slots:
    void init() {
        tree_ = std::make_unique<TempTree>();
        workspace_ = std::make_unique<morvex::Workspace>(tree_->root());
        // QtTest runs all tests on one object, so without this the errors and answers of one test
        // would carry over into the next.
        user_ = FakeDialogs();
    }
    void cleanup() {
        // The workspace was made over the tree's root, so it goes before the tree does.
        workspace_.reset();
        tree_.reset();
    }

    void creationLoadsTheFileIntoTheWorkspaceList() {
        // The blank line must become an empty mask of its own, and the last line must count
        // although no line break ends it.
        tree_->file("morvexaus.txt", "a\r\n\r\nb");
        auto window = form(filePath());
        QCOMPARE(toStrings(masks()), QStringList({"a", "", "b"}));
        QCOMPARE(shown(*window->ListBox1), QStringList({"a", "", "b"}));
        QVERIFY(user_.errors.isEmpty());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Außnahmen"));
    }

    void creationWithoutAFileShowsWhyAndStartsEmpty() {
        auto window = form(filePath());
        // Exactly one error is expected, and the window is still created, over an empty list.
        QCOMPARE(user_.errors, QStringList{QString::fromStdString("Datei " + filePath() +
                                                                  " kann nicht geöffnet werden.")});
        QVERIFY(masks().empty());
        QCOMPARE(window->ListBox1->model()->rowCount(), 0);
    }

    void neuAppendsWhateverThePromptAnswers_data() {
        QTest::addColumn<std::optional<std::string>>("answer");
        QTest::addColumn<QString>("appended");
        QTest::addColumn<QByteArray>("file");
        // No answer stands for a cancelled prompt, which gives back its default text; the window
        // appends that *.* like a typed mask.
        QTest::newRow("cancelled")
            << std::optional<std::string>() << "*.*" << QByteArray("a\r\nb\r\nc\r\n*.*\r\n");
        // An emptied field still adds an entry, which the file holds as a bare CR LF.
        QTest::newRow("emptied") << std::optional<std::string>("") << ""
                                 << QByteArray("a\r\nb\r\nc\r\n\r\n");
        // The unclosed bracket is kept as typed: masks aren't checked when they are entered.
        QTest::newRow("malformed") << std::optional<std::string>("[abc") << "[abc"
                                   << QByteArray("a\r\nb\r\nc\r\n[abc\r\n");
    }
    void neuAppendsWhateverThePromptAnswers() {
        QFETCH(std::optional<std::string>, answer);
        QFETCH(QString, appended);
        QFETCH(QByteArray, file);
        auto window = formOverAbc(1);
        // Must be set before the click, since the prompt is answered within that call.
        user_.promptAnswers = {answer};
        window->Button2Click();
        QCOMPARE(user_.prompts, QStringList{"Eingabe/Maske/*.*"});
        QCOMPARE(toStrings(masks()), QStringList({"a", "b", "c", appended}));
        QCOMPARE(shown(*window->ListBox1), toStrings(masks()));
        // The new mask lands in row 3, and the selection stays on row 1.
        QCOMPARE(selectedRow(*window->ListBox1), std::optional<int>(1));
        window->close();
        QCOMPARE(QByteArray::fromStdString(tree_->read("morvexaus.txt")), file);
    }

    // The prompt offers the selected mask as its default. Confirming x turns a, b, c into a, x, c;
    // cancelling gives back b, so b is replaced by itself and the list looks untouched.
    void aendernReplacesTheSelectedEntryInPlace_data() {
        QTest::addColumn<std::optional<std::string>>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("confirmed")
            << std::optional<std::string>("x") << QStringList({"a", "x", "c"});
        QTest::newRow("cancelled") << std::optional<std::string>() << QStringList({"a", "b", "c"});
    }
    void aendernReplacesTheSelectedEntryInPlace() {
        QFETCH(std::optional<std::string>, answer);
        QFETCH(QStringList, after);
        auto window = formOverAbc(1);
        user_.promptAnswers = {answer};
        window->Button3Click();
        QCOMPARE(user_.prompts, QStringList{"Eingabe/Maske/b"});
        QCOMPARE(toStrings(masks()), after);
        QCOMPARE(shown(*window->ListBox1), after);
        QCOMPARE(selectedRow(*window->ListBox1), std::optional<int>(1));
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
        window->Button4Click();
        QCOMPARE(toStrings(masks()), after);
        QCOMPARE(shown(*window->ListBox1), after);
        // With nothing selected afterwards, a second click on the button can't remove the entry
        // that moved up.
        QCOMPARE(selectedRow(*window->ListBox1), std::nullopt);
        QVERIFY(user_.errors.isEmpty());
        QVERIFY(user_.questions.isEmpty());
    }

    // Without a selected row both commands must return before they ask or change anything, as
    // there is no valid row to work on.
    void aendernAndLoeschenWithoutSelectionChangeNothing() {
        auto window = formOverAbc(std::nullopt);
        window->Button3Click();
        window->Button4Click();
        QVERIFY(user_.prompts.empty());
        QCOMPARE(toStrings(masks()), QStringList({"a", "b", "c"}));
    }

    void everyCloseRewritesTheFile_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("CR LF") << QByteArray("a\r\n\r\nb\r\n") << QByteArray("a\r\n\r\nb\r\n");
        // Either line ending is read, but each mask is written with CR LF: the three bytes of a,
        // LF, b become six.
        QTest::newRow("LF, no last break") << QByteArray("a\nb") << QByteArray("a\r\nb\r\n");
        // No masks give no bytes, not a lone line break, which would be read back as one empty
        // mask.
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }
    void everyCloseRewritesTheFile() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        tree_->file("morvexaus.txt", before.toStdString());
        auto window = form(filePath());
        // Shown first, so that the visibility check below proves that the button closed the
        // window.
        window->show();
        window->Button1Click();
        QVERIFY(!window->isVisible());
        QCOMPARE(QByteArray::fromStdString(tree_->read("morvexaus.txt")), after);
    }

    void deletingEveryEntryLeavesAnEmptyFile() {
        auto window = formOverAbc(0);
        for (int i = 0; i < 3; ++i) {
            // Each removal clears the selection and moves the rest up, so row 0 is selected anew
            // in every round.
            window->ListBox1->setCurrentIndex(window->ListBox1->model()->index(0, 0));
            window->Button4Click();
        }
        window->close();
        QCOMPARE(tree_->read("morvexaus.txt"), std::string());
    }

    void failedSaveKeepsTheWindowOpenUntilASaveSucceeds() {
        tree_->file("blocker");  // a file where the settings folder should be: ENOTDIR
        const std::string path = tree_->path("blocker/morvexaus.txt");
        auto window = form(path);
        // Creating the window has already reported the file it couldn't open; only the error from
        // saving is to be counted below.
        user_.errors.clear();
        window->show();
        window->Button1Click();
        QVERIFY(window->isVisible());
        QCOMPARE(user_.errors, QStringList{QString::fromStdString("Datei " + path +
                                                                  " kann nicht erstellt werden.")});
        // The failed save asks once whether to close all the same; answerYes isn't set here, so
        // the window stays.
        QCOMPARE(user_.questions.size(), 1);

        // With the blocking file gone the next save succeeds without a further question. The
        // folder doesn't exist at this point, so the last check also shows that saving creates it.
        std::filesystem::remove(tree_->path("blocker"));
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(user_.questions.size(), 1);
        QVERIFY(tree_->exists("blocker/morvexaus.txt"));
    }

    void failedSaveClosesWhenTheUserSaysSo() {
        tree_->file("blocker");
        auto window = form(tree_->path("blocker/morvexaus.txt"));
        // Adds a mask that can't reach the file, to show that closing without a save still keeps
        // it in the workspace's list.
        user_.promptAnswers = {std::optional<std::string>("*.tmp")};
        window->Button2Click();
        user_.answerYes = true;
        window->show();
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(toStrings(masks()), QStringList({"*.tmp"}));
    }

    // In a QDialog, Escape normally rejects and Return presses the default button; here a stray
    // key in the list must do neither.
    void escAndEnterNeitherCloseNorClick() {
        auto window = formOverAbc(std::nullopt);
        window->show();
        window->ListBox1->setFocus();
        QTest::keyClick(window->ListBox1, Qt::Key_Escape);
        QTest::keyClick(window->ListBox1, Qt::Key_Return);
        QVERIFY(window->isVisible());
        QVERIFY(user_.prompts.empty());
        QCOMPARE(tree_->read("morvexaus.txt"), std::string("a\r\nb\r\nc\r\n"));
    }

    void modalShowingEndsWithBeendenAndKeepsPlaceAndList() {
        auto window = formOverAbc(2);
        QCOMPARE(window->pos(), QPoint(556, 178));
        // exec() blocks until the window closes, so the steps are queued beforehand and run inside
        // its event loop. The real mouse click also tests the button's connection, which calling
        // the slot directly would bypass.
        QTimer::singleShot(0, window.get(), [&window] {
            window->move(40, 50);
            QTest::mouseClick(window->Button1, Qt::LeftButton);
        });
        window->exec();
        QVERIFY(!window->isVisible());

        // The second showing only closes again, so the position, list and selection checked below
        // must come from the first.
        QTimer::singleShot(0, window.get(), [&window] { window->close(); });
        window->exec();
        QCOMPARE(window->pos(), QPoint(40, 50));
        QCOMPARE(shown(*window->ListBox1), QStringList({"a", "b", "c"}));
        QCOMPARE(selectedRow(*window->ListBox1), std::optional<int>(2));
    }
};

// Initialised before main() runs, which puts the class into the registry in time; the string is
// the name the command line selects it by.
static const bool registered = uitest::add<Unit3Test>("Unit3Test");

#include "Unit3Test.moc"
