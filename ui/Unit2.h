#pragma once
// TForm2: the help window with the fixed operating guide. Created once, hidden; shown
// modally from the main window, and only hidden again when closed, so that a later showing
// finds it as the user left it.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;

    void BitBtn1Click();
};
