#pragma once
// The exceptions window ("Außnahmen"): shows and edits the engine's exception list,
// loads it from the exceptions file once at creation and writes it back at every close.

#include <QDialog>
#include <optional>
#include <string>

#include "engine/filter/FilteredListing.h"

class Dialogs;
class ExceptionListModel;
class QListView;

// Shown modally, which ends once a close has saved the file (or the user chose to close
// without saving). The window is only hidden then and keeps its list, selection, place and
// size for the next showing. While it lives, the exception list is changed only here.
class ExceptionsWindow : public QDialog {
    Q_OBJECT
public:
    // Loads `exceptions` from the file at `filePath`; an error there is shown and start-up
    // goes on.
    ExceptionsWindow(QWidget* parent, Dialogs& dialogs, morvex::ExceptionList& exceptions,
                     std::string filePath);

    // The commands of the window's buttons.
    void addMask();
    void changeMask();
    void deleteMask();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void loadMasks();
    // Saves the list; when that fails, shows why and lets the user keep the window open
    // (the event is ignored) or close it without saving.
    void saveOnClose(QCloseEvent* event);
    std::optional<int> selectedRow() const;

    Dialogs& dialogs_;
    morvex::ExceptionList& exceptions_;
    std::string filePath_;
    ExceptionListModel* model_;
    QListView* maskList_;
};
