// Closing the main window saves the settings into the morvex.ini the user set up: one kept
// in a dotfiles folder behind a symbolic link stays a link, and its bits stay 0600. A
// morvex.ini the program refuses to read is named at the start and left as it was.

#include <sys/stat.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "UiTest.h"

// Starts the program on a prepared config/morvex.ini, closes it with the quit button and then
// looks at what became of the file. The file has to be in place before f.start(), because the
// settings are read there. One test uses a readable file behind a link. The other runs once for
// each kind of refused file and expects one error at the start and a second at closing. Each run
// has its own ProgramFixture, so nothing carries over.
class SettingsKeptTest : public QObject {
    Q_OBJECT

private slots:
    void closingWritesThroughTheLinkAndKeepsTheBits() {
        namespace fs = std::filesystem;
        // With this mask a file created anew with the usual 0666 would end up as 0644, so the 0600
        // found at the end shows that the bits were kept. The mask belongs to the whole process
        // and is put back after closing.
        const mode_t savedMask = ::umask(022);
        ProgramFixture f;
        f.tree.folder("q");
        f.tree.file("dotfiles/morvex.ini",
                    "[Eintrag]\r\nname1=Fotos\r\n[Quelle]\r\nname1=" + f.tree.path("q") +
                        "\r\n[Ziel]\r\nname1=" + f.tree.path("q") + "\r\n[Akt]\r\nname=Fotos\r\n");
        f.tree.setMode("dotfiles/morvex.ini", 0600);
        // The link's target is relative to the config folder, where the link lies, not to the
        // working directory.
        f.tree.link("config/morvex.ini", "../dotfiles/morvex.ini");
        MainWindow& mainWindow = f.start();
        // Gives the save something new to write: the 70 read back below shows that the closing
        // really reached the file.
        mainWindow.move(70, 40);

        control<QPushButton>(mainWindow, "quitButton")->click();
        ::umask(savedMask);

        QVERIFY(!mainWindow.isVisible());
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(fs::is_symlink(f.tree.path("config/morvex.ini")));
        QCOMPARE(fs::read_symlink(f.tree.path("config/morvex.ini")).string(),
                 std::string("../dotfiles/morvex.ini"));
        QCOMPARE(f.tree.mode("dotfiles/morvex.ini"), 0600u);
        QCOMPARE(f.store().readWindowBounds().left, 70);
        QCOMPARE(f.store().jobNames(), std::vector<std::string>{"Fotos"});
        // The complete listings of both folders also show that no temporary file stayed behind.
        // The fixture itself put morvexaus.txt there.
        QCOMPARE(f.tree.list("dotfiles"), std::vector<std::string>{"morvex.ini"});
        QCOMPARE(f.tree.list("config"), (std::vector<std::string>{"morvex.ini", "morvexaus.txt"}));
    }

    void aRefusedFileIsNamedAtTheStartAndLeftAsItWas_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo"
                              << "sie ist keine gewöhnliche Datei";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "sie ist keine gewöhnliche Datei";
        QTest::newRow("folder") << "folder"
                                << "sie ist keine gewöhnliche Datei";
        QTest::newRow("over 16 MB") << "large"
                                    << "sie ist größer als 16 MB";
    }
    void aRefusedFileIsNamedAtTheStartAndLeftAsItWas() {
        namespace fs = std::filesystem;
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        ProgramFixture f;
        const std::string ini = f.tree.path("config/morvex.ini");
        // A job at its very start, so that the file is no run of one byte.
        const std::string large =
            "[Eintrag]\r\nname1=Fotos\r\n" + std::string((16 << 20) + 1, ';') + "\r\n";
        if (kind == "fifo") f.tree.fifo("config/morvex.ini");
        if (kind == "zero") f.tree.link("config/morvex.ini", "/dev/zero");
        if (kind == "folder") f.tree.folder("config/morvex.ini");
        // The filling alone is 16 * 1,048,576 + 1 = 16,777,217 bytes, one more than 16 MB, before
        // the job's lines are counted.
        if (kind == "large") f.tree.file("config/morvex.ini", large);
        // symlink_status does not follow links, so for "zero" this is the type of the link and not
        // that of the device behind it.
        const auto before = fs::symlink_status(ini).type();

        MainWindow& mainWindow = f.start();
        QCOMPARE(f.dialogs.errors,
                 QStringList{QString::fromStdString("Die Einstellungsdatei " + ini +
                                                    " kann nicht gelesen werden: ") +
                             reason + "."});
        // Any question asked while closing gets a yes, so the window must end up hidden although
        // the settings could not be saved.
        f.dialogs.answerYes = true;
        control<QPushButton>(mainWindow, "quitButton")->click();

        QVERIFY(!mainWindow.isVisible());
        QCOMPARE(f.dialogs.errors.size(), 2);
        QCOMPARE(f.dialogs.errors[1],
                 QString::fromStdString("In " + ini + " kann nicht geschrieben werden."));
        QCOMPARE(fs::symlink_status(ini).type(), before);
        if (kind == "zero") QCOMPARE(fs::read_symlink(ini).string(), std::string("/dev/zero"));
        if (kind == "folder") QVERIFY(f.tree.list("config/morvex.ini").empty());
        if (kind == "large") QVERIFY(f.tree.read("config/morvex.ini") == large);
        // No temporary file of a refused write is left beside it.
        const std::string entry = kind == "folder" ? "morvex.ini/" : "morvex.ini";
        // The tree's listing marks a folder with a trailing slash, hence the separate entry for
        // that kind.
        QCOMPARE(f.tree.list("config"), (std::vector<std::string>{entry, "morvexaus.txt"}));
    }
};

static const bool registered = uitest::add<SettingsKeptTest>("SettingsKeptTest");

#include "SettingsKeptTest.moc"
