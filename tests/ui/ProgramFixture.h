#pragma once
// The program on a temporary tree: its settings folder under the tree, its boxes answered
// by FakeDialogs, its windows created and started as the program does.

#include <QByteArray>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "FakeDialogs.h"
#include "settings/JobStore.h"
#include "support/TempTree.h"
#include "ui/JobPanel.h"
#include "ui/MorvexProgram.h"

class ProgramFixture {
public:
    morvex::test::TempTree tree;
    FakeDialogs dialogs;
    std::unique_ptr<MorvexProgram> program;

    ProgramFixture()
        : savedConfig_(qgetenv("MORVEX_CONFIG_DIR")), savedUnits_(qgetenv("XDG_CONFIG_HOME")) {
        // An empty exception list, as after the exceptions window was first closed.
        tree.file("config/morvexaus.txt");
        setConfigFolder(tree.path("config"));
        // The user's timers, none of them for the tests' jobs.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(tree.path("xdg")));
    }
    ~ProgramFixture() {
        program.reset();
        qputenv("MORVEX_CONFIG_DIR", savedConfig_);
        qputenv("XDG_CONFIG_HOME", savedUnits_);
    }

    void setConfigFolder(const std::string& folder) {
        qputenv("MORVEX_CONFIG_DIR", QByteArray::fromStdString(folder));
    }

    morvex::settings::JobStore store() const { return morvex::settings::settingsJobStore(); }

    // Creates the three windows; nothing is shown yet.
    MainWindow& create() {
        program = std::make_unique<MorvexProgram>(dialogs);
        return program->mainWindow();
    }

    // Creates and shows, then lets the window catch up with the listings.
    MainWindow& start() {
        create();
        program->start();
        settle();
        return program->mainWindow();
    }

    static void settle() { QCoreApplication::processEvents(); }

    // Waits as a person watches the window until a pass has ended: neither pass button reads
    // "abbrechen" any more. False when the pass runs on past a generous deadline.
    static bool passEnds(const QWidget& window) {
        const auto* backup = window.findChild<QPushButton*>("backupButton");
        const auto* check = window.findChild<QPushButton*>("checkButton");
        return QTest::qWaitFor(
            [&] { return backup->text() != "abbrechen" && check->text() != "abbrechen"; },
            kPassDeadlineMs);
    }

    static constexpr int kPassDeadlineMs = 60'000;

private:
    QByteArray savedConfig_;
    QByteArray savedUnits_;
};
