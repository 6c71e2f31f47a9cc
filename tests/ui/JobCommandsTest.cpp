// The job commands as the user runs them: "neu" with the chooser and the name prompt
// answered by the test, "ändern", "löschen", the double-click on a field, and the
// selection from the job list.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ChooserScript.h"
#include "FindControl.h"
#include "ProgramFixture.h"
#include "UiTest.h"

namespace {

using morvex::settings::JobFolders;

// The names come in the order the list shows them, which is by name and not by slot: with "Job1"
// in slots 1 and 3 and "Job2" in slot 2 this gives Job1, Job1, Job2. To check what a slot holds,
// use slotOf().
QStringList jobNames(const MainWindow& mainWindow) {
    QStringList names;
    for (int i = 0; i < control<QComboBox>(mainWindow, "jobList")->count(); ++i)
        names << control<QComboBox>(mainWindow, "jobList")->itemText(i);
    return names;
}

// Name, source and target of a slot as the settings file holds them, "" when unused.
QStringList slotOf(ProgramFixture& f, int slot) {
    // The settings file is opened anew on each call, so slotOf() reports what a command has
    // written to disk and not what the window still remembers.
    const morvex::settings::ProfileFile file(morvex::settings::settingsFilePath());
    const JobFolders folders = f.store().readJobFolders(slot);
    return {QString::fromStdString(file.readText("Eintrag", "name" + std::to_string(slot), "")),
            QString::fromStdString(folders.source), QString::fromStdString(folders.target)};
}

// The expected counterpart of slotOf(): the same three texts in the same order, so that one
// QCOMPARE checks a whole slot. Source and target are given relative to the test's folder tree,
// and the name is taken as it stands.
QStringList job(ProgramFixture& f, const char* name, const char* source, const char* target) {
    return {name, QString::fromStdString(f.tree.path(source)),
            QString::fromStdString(f.tree.path(target))};
}

// Jobs "Job1" ... "Job<count>" in slots 1 to count, folders jN/q and jN/z; `current` is
// remembered as the current job.
void storeJobs(ProgramFixture& f, int count, const std::string& current = "") {
    // To be called before f.start(), as the tests do, so that the window finds the jobs when it
    // comes up. A count of 0 writes no slot but still stores the current name.
    auto store = f.store();
    for (int n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n);
        store.writeJob(n, "Job" + number, f.tree.folder("j" + number + "/q"),
                       f.tree.folder("j" + number + "/z"));
    }
    store.writeCurrentJobName(current);
}

// Both directories go into one text, so that a single comparison checks the pair and a failure
// prints both sides. The views are checked apart from the path fields because the two can differ:
// a "neu" given up empties the fields while the views stay where they were.
std::string views(MainWindow& mainWindow) {
    return mainWindow.workspace().sourceView().directory() + " | " +
           mainWindow.workspace().targetView().directory();
}

}  // namespace

// Qt Test runs every private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Each test builds its own ProgramFixture, stores its jobs, starts the window and
// then works the controls by object name. Commands are checked straight after click(), which
// returns when the connected slots have run.
class JobCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void neuStoresTheJobInTheSlotAfterTheLast_data() {
        QTest::addColumn<int>("jobsBefore");
        QTest::newRow("first job") << 0;
        QTest::newRow("after three") << 3;
    }
    void neuStoresTheJobInTheSlotAfterTheLast() {
        QFETCH(int, jobsBefore);
        ProgramFixture f;
        // With no job stored there is none to remember, so the first row starts without a current
        // name.
        storeJobs(f, jobsBefore, jobsBefore ? "Job1" : "");
        f.tree.folder("neu/q");
        f.tree.folder("neu/z");
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        // The script needs the window's folder chooser, so it can be installed only after the
        // start, and it has to be in place with its answers before the click.
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
        chooser.folders = {f.tree.path("neu/q"), f.tree.path("neu/z")};
        // Together with the two folders this answers the whole command: source, target, then name.
        f.dialogs.promptAnswers = {"Fotos"};

        control<QPushButton>(mainWindow, "newJobButton")->click();

        QCOMPARE(chooser.titles, (QStringList{"Quelle", "Ziel"}));
        // The second run starts where the first one ended.
        QCOMPARE(chooser.openedAt[1], QString::fromStdString(f.tree.path("neu/q")));
        // One entry means that the name was asked for exactly once.
        QCOMPARE(f.dialogs.prompts, QStringList{"Eingabe/Name/"});
        // The new job goes one past the stored ones: slot 1 when there were none, slot 4 after
        // three.
        QCOMPARE(slotOf(f, jobsBefore + 1), job(f, "Fotos", "neu/q", "neu/z"));
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentText(), QString("Fotos"));
        QCOMPARE(jobNames(mainWindow).size(), jobsBefore + 1);
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("neu/q"));
        QCOMPARE(views(mainWindow), f.tree.path("neu/q") + " | " + f.tree.path("neu/z"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void neuWithNineJobsDoesNothing() {
        ProgramFixture f;
        storeJobs(f, 9, "Job1");
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        // The script gets no folders. It is installed so that a chooser opened against expectation
        // would leave its title behind.
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
        // Read after the start, so that anything the start itself writes does not count as a
        // change made by the command.
        const std::string before = f.tree.read("config/morvex.ini");
        control<QPushButton>(mainWindow, "newJobButton")->click();
        QVERIFY(chooser.titles.isEmpty());
        QVERIFY(f.dialogs.prompts.isEmpty());
        QCOMPARE(jobNames(mainWindow).size(), 9);
        // The current job's source is still in the field: "neu" ends here before it empties
        // anything, unlike a "neu" given up halfway.
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("j1/q"));
        QCOMPARE(f.tree.read("config/morvex.ini"), before);
    }

    // Each way of giving "neu" up empties both fields and leaves the rest alone; "ändern"
    // then refuses, so that the job still selected keeps its folders.
    void neuGivenUpEmptiesTheFields_data() {
        // The answers of the chooser in order, with an empty text for a run that was given up. The
        // two view columns show how far the command came: with "neu/q" and then nothing, the
        // source view has already moved to neu/q while the target view still shows j1/z.
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("sourceViewAfter");
        QTest::addColumn<QString>("targetViewAfter");
        QTest::newRow("no source") << QStringList{""} << "j1/q"
                                   << "j1/z";
        QTest::newRow("no target") << QStringList{"neu/q", ""} << "neu/q"
                                   << "j1/z";
        // Both folders are chosen and no prompt answer is set, so the command ends at the name. By
        // then both views have moved.
        QTest::newRow("no name") << QStringList{"neu/q", "neu/z"} << "neu/q"
                                 << "neu/z";
    }
    void neuGivenUpEmptiesTheFields() {
        QFETCH(QStringList, chosen);
        QFETCH(QString, sourceViewAfter);
        QFETCH(QString, targetViewAfter);
        ProgramFixture f;
        storeJobs(f, 2, "Job1");
        f.tree.folder("neu/q");
        f.tree.folder("neu/z");
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
        // An empty entry is handed on empty and not turned into a path of the tree, since it
        // stands for a chooser run without a choice.
        for (const QString& folder : chosen)
            chooser.folders.push_back(folder.isEmpty() ? "" : f.tree.path(folder.toStdString()));
        const std::string before = f.tree.read("config/morvex.ini");

        control<QPushButton>(mainWindow, "newJobButton")->click();

        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), std::string());
        QCOMPARE(control<PathField>(mainWindow, "targetField")->path(), std::string());
        QCOMPARE(views(mainWindow), f.tree.path(sourceViewAfter.toStdString()) + " | " +
                                        f.tree.path(targetViewAfter.toStdString()));
        // The list still has Job1 selected although the fields no longer show its folders. That is
        // the state in which "ändern" could overwrite slot 1, which the last part of this test
        // rules out.
        QCOMPARE(jobNames(mainWindow), (QStringList{"Job1", "Job2"}));
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentText(), QString("Job1"));
        QCOMPARE(f.tree.read("config/morvex.ini"), before);
        // A pass can't run on fields that name no folder.
        control<QPushButton>(mainWindow, "checkButton")->click();
        // The errors are read after the pass has ended. In the row "no name" the views stand in
        // neu/q and neu/z and the check is refused all the same, so it is the empty fields that
        // count, not the views.
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        QCOMPARE(f.dialogs.errors, QStringList{"Kein Quellverzeichnis angegeben."});

        control<QPushButton>(mainWindow, "changeJobButton")->click();
        // The list still holds the refusal of the check, so the one from "ändern" is the second
        // entry.
        QCOMPARE(f.dialogs.errors.size(), 2);
        QCOMPARE(f.dialogs.errors[1],
                 QString("Kein Quellverzeichnis angegeben, der Job bleibt unverändert."));
        QCOMPARE(slotOf(f, 1), job(f, "Job1", "j1/q", "j1/z"));
        QCOMPARE(slotOf(f, 2), job(f, "Job2", "j2/q", "j2/z"));
        QCOMPARE(f.tree.read("config/morvex.ini"), before);
    }

    // "ändern" stores neither field empty: the other side alone empty is refused as well.
    void aendernWithAnEmptyFieldRefuses_data() {
        // Both fields empty is covered by neuGivenUpEmptiesTheFields, where the source is the side
        // that is named.
        QTest::addColumn<bool>("sourceEmpty");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("source") << true << "Kein Quellverzeichnis angegeben";
        QTest::newRow("target") << false << "Kein Zielverzeichnis angegeben";
    }
    void aendernWithAnEmptyFieldRefuses() {
        QFETCH(bool, sourceEmpty);
        QFETCH(QString, refusal);
        ProgramFixture f;
        storeJobs(f, 1, "Job1");
        MainWindow& mainWindow = f.start();
        // Just one side is emptied; the other keeps the folder of Job1, so the message must name
        // the side under test.
        control<PathField>(mainWindow, sourceEmpty ? "sourceField" : "targetField")->setPath("");
        const std::string before = f.tree.read("config/morvex.ini");
        control<QPushButton>(mainWindow, "changeJobButton")->click();
        QCOMPARE(f.dialogs.errors, QStringList{refusal + ", der Job bleibt unverändert."});
        QCOMPARE(f.tree.read("config/morvex.ini"), before);
    }

    // A folder text that would come back cut (or trimmed) is never stored: the job would
    // name another folder the next time it is read.
    void aFolderThatWouldNotReadBackWholeIsRefused() {
        ProgramFixture f;
        storeJobs(f, 1, "Job1");
        f.tree.folder("neu/q");
        // The folder is created in the tree, so the refusal is about its text and not about a
        // folder that can't be found. The message quotes the whole path, which is why the expected
        // text is built from it.
        const std::string deep = f.tree.deepFolder("neu/z", 2057);
        const QString refused = QString::fromStdString(
            "Der Ordner " + deep + " kann nicht unverändert gespeichert werden.");
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
        chooser.folders = {f.tree.path("neu/q"), deep};
        f.dialogs.promptAnswers = {"Tief"};
        const std::string before = f.tree.read("config/morvex.ini");

        control<QPushButton>(mainWindow, "newJobButton")->click();
        QCOMPARE(f.dialogs.errors, QStringList{refused});
        // "Tief" was ready as an answer but was never asked for: the folder is refused before the
        // name prompt.
        QVERIFY(f.dialogs.prompts.isEmpty());
        QCOMPARE(jobNames(mainWindow), QStringList{"Job1"});

        // This puts the name of slot 1 into the list without running the selection, which would
        // load the folders of Job1 into the fields again.
        mainWindow.jobs().setJobListText("Job1");
        control<PathField>(mainWindow, "targetField")->setPath(deep);
        control<QPushButton>(mainWindow, "changeJobButton")->click();
        // The errors add up, so the same refusal now stands there twice, once from "neu" and once
        // from "ändern".
        QCOMPARE(f.dialogs.errors, (QStringList{refused, refused}));
        QCOMPARE(f.tree.read("config/morvex.ini"), before);
    }

    // A name stored in another encoding is not valid UTF-8 and shows with a replacement
    // character; two such names can show alike. Picked in the job list, the job is selected,
    // changed and deleted under its stored bytes.
    void aNameThatIsNotUtf8IsReachedByItsStoredBytes_data() {
        QTest::addColumn<bool>("twinShownAlike");
        QTest::newRow("alone") << false;
        QTest::newRow("beside a name shown alike") << true;
    }
    void aNameThatIsNotUtf8IsReachedByItsStoredBytes() {
        QFETCH(bool, twinShownAlike);
        ProgramFixture f;
        // The literal is split because a hex escape takes in every hex digit that follows: written
        // in one piece, "\xfccke" would be read as the escape \xfcc and then "ke".
        const std::string name =
            "Br\xfc"
            "cke";  // "Brücke" in Latin-1
        auto store = f.store();
        // The slots depend on the row. Alone, the picked job is in slot 1 and Fotos in slot 2;
        // with the twin in slot 1, they move to slots 2 and 3.
        int slot = 1;
        if (twinShownAlike)
            store.writeJob(slot++,
                           "Br\xe4"
                           "cke",
                           f.tree.folder("t/q"), f.tree.folder("t/z"));
        const int picked = slot++;
        store.writeJob(picked, name, f.tree.folder("j/q"), f.tree.folder("j/z"));
        store.writeJob(slot, "Fotos", f.tree.folder("f/q"), f.tree.folder("f/z"));
        // Fotos sorts last, so with it as the current job one press of the Up key lands on the
        // picked job, also when the twin stands above that.
        store.writeCurrentJobName("Fotos");
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
        mainWindow.activateWindow();
        control<QComboBox>(mainWindow, "jobList")->setFocus();

        QTest::keyClick(control<QComboBox>(mainWindow, "jobList"), Qt::Key_Up);
        ProgramFixture::settle();
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("j/q"));

        // Changing the source gives "ändern" something to write, so the checks below can tell
        // which slot it wrote to.
        chooser.folders = {f.tree.folder("neu/q")};
        QTest::mouseDClick(control<PathField>(mainWindow, "sourceField"), Qt::LeftButton);
        control<QPushButton>(mainWindow, "changeJobButton")->click();
        // Compared as std::string, byte for byte. Through QString the byte \xfc would become the
        // replacement character and a damaged name could pass as equal.
        QCOMPARE(f.store().readJobName(picked), name);
        QCOMPARE(f.store().readJobFolders(picked).source, f.tree.path("neu/q"));
        // The twin in slot 1 shows the same text in the list, so a lookup by the shown text would
        // have changed this job instead.
        if (twinShownAlike) QCOMPARE(f.store().readJobFolders(1).source, f.tree.path("t/q"));

        control<QPushButton>(mainWindow, "deleteJobButton")->click();
        QVERIFY(f.dialogs.errors.isEmpty());
        // What the file must hold after the deletion, in slot order: the twin first if there was
        // one, then Fotos.
        std::vector<std::string> left = {"Fotos"};
        if (twinShownAlike)
            left.insert(left.begin(),
                        "Br\xe4"
                        "cke");
        QCOMPARE(f.store().jobNames(), left);
        // Only the number is compared, as the list shows the names decoded. The cast is needed
        // because QCOMPARE wants both sides of the same type and std::vector counts in size_t.
        QCOMPARE(jobNames(mainWindow).size(), static_cast<qsizetype>(left.size()));
    }

    void aNameListedTwiceAlwaysReachesTheLowerSlot() {
        ProgramFixture f;
        storeJobs(f, 2, "Job2");
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
        chooser.folders = {f.tree.folder("neu/q"), f.tree.folder("neu/z")};
        // The name is already taken by slot 1. "neu" accepts it and stores a second Job1 in slot
        // 3.
        f.dialogs.promptAnswers = {"Job1"};
        control<QPushButton>(mainWindow, "newJobButton")->click();
        // Setting the new name did not select the older job of that name.
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("neu/q"));
        QCOMPARE(slotOf(f, 3), job(f, "Job1", "neu/q", "neu/z"));
        QCOMPARE(jobNames(mainWindow), (QStringList{"Job1", "Job1", "Job2"}));

        // Entry 1 is the second Job1 in the list. setCurrentIndex() does not emit activated(), the
        // signal of a pick by the user, so the test emits it itself.
        control<QComboBox>(mainWindow, "jobList")->setCurrentIndex(1);
        emit control<QComboBox>(mainWindow, "jobList")->activated(1);
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("j1/q"));
        control<QPushButton>(mainWindow, "deleteJobButton")->click();
        // Slot 1 is deleted and the others move up by one: Job2 from slot 2 to 1, the newer Job1
        // from 3 to 2. The name Job1 now reaches the folders neu/q and neu/z.
        QCOMPARE(jobNames(mainWindow), (QStringList{"Job1", "Job2"}));
        QCOMPARE(slotOf(f, 1), job(f, "Job2", "j2/q", "j2/z"));
        QCOMPARE(slotOf(f, 2), job(f, "Job1", "neu/q", "neu/z"));
    }

    void loeschenMovesTheLaterSlotsUpAndTheNextNeuFollowsThem() {
        ProgramFixture f;
        storeJobs(f, 3, "Job2");
        MainWindow& mainWindow = f.start();
        control<QPushButton>(mainWindow, "deleteJobButton")->click();
        QCOMPARE(jobNames(mainWindow), (QStringList{"Job1", "Job3"}));
        // No neighbour is selected in place of the deleted job. The list has no current entry,
        // while fields and views keep the folders of Job2.
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentText(), QString());
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("j2/q"));
        QCOMPARE(views(mainWindow), f.tree.path("j2/q") + " | " + f.tree.path("j2/z"));
        QCOMPARE(slotOf(f, 2), job(f, "Job3", "j3/q", "j3/z"));
        // Job3 has moved to slot 2, and its old slot must be cleared or the job would be stored
        // twice.
        QCOMPARE(slotOf(f, 3), (QStringList{"", "", ""}));

        ChooserScript chooser;
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
        chooser.folders = {f.tree.path("j1/q"), f.tree.path("j1/z")};
        f.dialogs.promptAnswers = {"Neu"};
        control<QPushButton>(mainWindow, "newJobButton")->click();
        // The slot freed by the deletion is used again, with two jobs left before it. That the
        // folders are those of Job1 does not matter.
        QCOMPARE(slotOf(f, 3), job(f, "Neu", "j1/q", "j1/z"));
    }

    // Without a slot that holds the job list's text, "ändern" and "löschen" have nothing to
    // write to and the selection nothing to read.
    void aTextNoSlotHoldsChangesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        // "Job" is the start of both stored names, so this row fails if a name is matched by its
        // beginning.
        QTest::newRow("typed") << "Job";
        QTest::newRow("other letter case") << "job1";
    }
    void aTextNoSlotHoldsChangesNothing() {
        QFETCH(QString, text);
        ProgramFixture f;
        storeJobs(f, 2, "Job1");
        MainWindow& mainWindow = f.start();
        control<QComboBox>(mainWindow, "jobList")->setEditText(text);
        // A filled source field that differs from the j1/q of Job1: "ändern" then gets past the
        // check for empty fields, and a write to slot 1 would show in the file.
        control<PathField>(mainWindow, "sourceField")->setPath(f.tree.path("j2/q"));
        const std::string before = f.tree.read("config/morvex.ini");
        control<QPushButton>(mainWindow, "changeJobButton")->click();
        control<QPushButton>(mainWindow, "deleteJobButton")->click();
        QCOMPARE(f.tree.read("config/morvex.ini"), before);
        QCOMPARE(jobNames(mainWindow), (QStringList{"Job1", "Job2"}));
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentText(), text);
        // A name without a slot is passed over silently, whereas an empty field is reported.
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void selectionRunsOnUserChangesOnly() {
        ProgramFixture f;
        storeJobs(f, 3, "Job1");
        MainWindow& mainWindow = f.start();
        mainWindow.activateWindow();
        control<QComboBox>(mainWindow, "jobList")->setFocus();

        // Arrow keys step to the next entry and select it.
        QTest::keyClick(control<QComboBox>(mainWindow, "jobList"), Qt::Key_Down);
        ProgramFixture::settle();
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("j2/q"));

        // Setting the text from the program selects nothing.
        mainWindow.jobs().setJobListText("Job3");
        ProgramFixture::settle();
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("j2/q"));

        // Re-picking the current job moves a view moved by hand back; the fields stay.
        mainWindow.workspace().targetView().setDirectory(f.tree.root());
        mainWindow.jobs().setJobListText("Job2");
        emit control<QComboBox>(mainWindow, "jobList")->activated(1);
        QCOMPARE(views(mainWindow), f.tree.path("j2/q") + " | " + f.tree.path("j2/z"));

        // Typing in other letter case keeps the typed letters: no slot, nothing moves.
        control<QComboBox>(mainWindow, "jobList")->lineEdit()->selectAll();
        QTest::keyClicks(control<QComboBox>(mainWindow, "jobList")->lineEdit(), "job3");
        ProgramFixture::settle();
        QCOMPARE(control<QComboBox>(mainWindow, "jobList")->currentText(), QString("job3"));
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("j2/q"));

        // Emptying the text selects slot 0: empty fields, views left where they are.
        control<QComboBox>(mainWindow, "jobList")->lineEdit()->selectAll();
        QTest::keyClick(control<QComboBox>(mainWindow, "jobList")->lineEdit(), Qt::Key_Backspace);
        ProgramFixture::settle();
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), std::string());
        QCOMPARE(control<PathField>(mainWindow, "targetField")->path(), std::string());
        QCOMPARE(views(mainWindow), f.tree.path("j2/q") + " | " + f.tree.path("j2/z"));
    }

    void doubleClickOnAFieldChoosesItsFolder() {
        ProgramFixture f;
        storeJobs(f, 1, "Job1");
        f.tree.folder("anders");
        MainWindow& mainWindow = f.start();
        ChooserScript chooser;
        chooser.install(f.dialogs, *control<FolderChooser>(mainWindow, "folderChooser"));
        const std::string before = f.tree.read("config/morvex.ini");

        // Used up in the order of the double-clicks: the target gets a new folder, the source
        // chooser is left without a choice.
        chooser.folders = {f.tree.path("anders"), ""};
        QTest::mouseDClick(control<PathField>(mainWindow, "targetField"), Qt::LeftButton);
        QCOMPARE(control<PathField>(mainWindow, "targetField")->path(), f.tree.path("anders"));
        QCOMPARE(mainWindow.workspace().targetView().directory(), f.tree.path("anders"));
        QTest::mouseDClick(control<PathField>(mainWindow, "sourceField"), Qt::LeftButton);
        // Unlike a "neu" given up, a double-click given up keeps the folder in the field.
        QCOMPARE(control<PathField>(mainWindow, "sourceField")->path(), f.tree.path("j1/q"));

        QCOMPARE(chooser.titles, (QStringList{"Ziel", "Quelle"}));
        // Each run starts in the folder its own field held at that moment.
        QCOMPARE(chooser.openedAt, (QStringList{QString::fromStdString(f.tree.path("j1/z")),
                                                QString::fromStdString(f.tree.path("j1/q"))}));
        // The new target is in the field and the view alone; it reaches the file with "ändern".
        QCOMPARE(f.tree.read("config/morvex.ini"), before);
    }
};

// Initialising this constant registers the class under its name before main() runs. The value
// itself is not needed, it gives the call a place at namespace scope.
static const bool registered = uitest::add<JobCommandsTest>("JobCommandsTest");

#include "JobCommandsTest.moc"
