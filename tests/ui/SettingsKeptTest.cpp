// Closing the main window saves the settings into the morvex.ini the user set up: one kept
// in a dotfiles folder behind a symbolic link stays a link, and its bits stay 0600.

#include <sys/stat.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "UiTest.h"

class SettingsKeptTest : public QObject {
    Q_OBJECT

private slots:
    void closingWritesThroughTheLinkAndKeepsTheBits() {
        namespace fs = std::filesystem;
        const mode_t savedMask = ::umask(022);
        ProgramFixture f;
        f.tree.folder("q");
        f.tree.file("dotfiles/morvex.ini",
                    "[Eintrag]\r\nname1=Fotos\r\n[Quelle]\r\nname1=" + f.tree.path("q") +
                        "\r\n[Ziel]\r\nname1=" + f.tree.path("q") + "\r\n[Akt]\r\nname=Fotos\r\n");
        f.tree.setMode("dotfiles/morvex.ini", 0600);
        f.tree.link("config/morvex.ini", "../dotfiles/morvex.ini");
        MainWindow& mainWindow = f.start();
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
        QCOMPARE(f.tree.list("dotfiles"), std::vector<std::string>{"morvex.ini"});
        QCOMPARE(f.tree.list("config"), (std::vector<std::string>{"morvex.ini", "morvexaus.txt"}));
    }
};

static const bool registered = uitest::add<SettingsKeptTest>("SettingsKeptTest");

#include "SettingsKeptTest.moc"
