#pragma once
// The program's three windows, created once in start order (main window with its start-up
// work, help window, exceptions window) and living until the program ends.

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

class Dialogs;

class MorvexProgram {
public:
    explicit MorvexProgram(Dialogs& dialogs);

    // Shows the main window; only now do the folder listings read their folders.
    void start();

    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
};
