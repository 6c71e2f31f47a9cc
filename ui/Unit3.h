#pragma once
// TForm3, the exceptions window ("Außnahmen"): shows and edits the engine's exception list,
// loads it from the exceptions file once at creation and writes it back at every close.

#include <QDialog>
#include <optional>
#include <string>

#include "engine/filter/FilteredListing.h"

class Dialogs;
class ExceptionListModel;
class QListView;
class QPushButton;

// Shown modally, which ends once a close has saved the file (or the user chose to close
// without saving). The window is only hidden then and keeps its list, selection, place and
// size for the next showing. While it lives, the exception list is changed only here.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    // Runs FormCreate, which loads `exceptions` from the file at `filePath`; its error is
    // shown and start-up goes on.
    TForm3(QWidget* parent, Dialogs& dialogs, morvex::ExceptionList& exceptions,
           std::string filePath);

    void FormCreate();
    // Saves the list; when that fails, shows why and lets the user keep the window open
    // (the event is ignored) or close it without saving.
    void FormClose(QCloseEvent* event);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    QListView* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    std::optional<int> selectedRow() const;

    Dialogs& dialogs_;
    morvex::ExceptionList& exceptions_;
    std::string filePath_;
    ExceptionListModel* model_;
};
