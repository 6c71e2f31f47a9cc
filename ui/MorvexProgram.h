#pragma once
// The program's three windows, created once in start order (main window with its start-up
// work, help window, exceptions window) and living until the program ends.

#include "ui/ExceptionsWindow.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"

class Dialogs;

class MorvexProgram {
public:
    explicit MorvexProgram(Dialogs& dialogs);

    // Shows the main window; only now do the folder listings read their folders.
    void start();

    MainWindow& mainWindow() { return mainWindow_; }
    HelpWindow& helpWindow() { return helpWindow_; }
    ExceptionsWindow& exceptionsWindow() { return exceptionsWindow_; }

private:
    MainWindow mainWindow_;
    HelpWindow helpWindow_;
    ExceptionsWindow exceptionsWindow_;
};
