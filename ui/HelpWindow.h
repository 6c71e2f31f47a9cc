#pragma once
// The help window with the fixed operating guide. Created once, hidden; shown
// modally from the main window, and only hidden again when closed, so that a later showing
// finds it as the user left it.

#include <QDialog>

class QTextEdit;
class QPushButton;

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

private:
    void showGuide();
    void placeOkButton();
    void fitGuide();

    QTextEdit* guideText_;
    QPushButton* okButton_;
};
