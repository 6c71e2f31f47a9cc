#pragma once
// The text prompt: a small modal question for one line of text, used by the job commands
// ("Eingabe"/"Name") and the exceptions window ("Eingabe"/"Maske").

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// Centred on the screen and run modally by Dialogs::prompt. Callers cannot tell a cancel
// from a confirmed default: both give the default text back.
class TextPrompt : public QDialog {
    Q_OBJECT
public:
    // Typing stops at this many characters; a longer default text is still shown whole.
    static constexpr int kMaxLength = 255;

    TextPrompt(const std::string& caption, const std::string& prompt,
               const std::string& defaultText, QWidget* parent = nullptr);

    // What the prompt returns: the field's text once "OK" was pressed, else the default.
    std::string answer() const;

    QLabel* promptLabel() const { return promptLabel_; }
    QLineEdit* field() const { return field_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();

    std::string defaultText_;
    QLabel* promptLabel_;
    QLineEdit* field_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
