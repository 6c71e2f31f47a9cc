#pragma once
// TForm3: the exceptions window. Created hidden at start-up after the help window; its
// creation loads the exception list from the exceptions file, so that the first listing
// the main window shows is already filtered.

#include <QDialog>

#include "engine/filter/FilteredListing.h"

class Dialogs;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    // Runs FormCreate; its error is shown and start-up goes on.
    TForm3(QWidget* parent, Dialogs& dialogs, morvex::ExceptionList& exceptions);

    void FormCreate();

private:
    Dialogs& dialogs_;
    morvex::ExceptionList& exceptions_;
};
