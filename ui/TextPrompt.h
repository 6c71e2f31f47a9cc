#pragma once
// The text prompt: a small modal question for one line of text, used by the job commands
// ("Eingabe"/"Name") and the exceptions window ("Eingabe"/"Maske").

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvex::ui {

// Shows the prompt and returns the field's text after "OK", the default text after
// "Abbrechen" or closing; callers cannot tell a cancel from a confirmed default. Windows
// take it as a parameter so that tests can answer in its place.
using TextPromptFn = std::function<std::string(
    const std::string& caption, const std::string& prompt, const std::string& defaultText)>;

// The real prompt: a TextPromptDialog centred on the screen, run modally.
std::string textPrompt(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText);

class TextPromptDialog : public QDialog {
    Q_OBJECT
public:
    // Typing stops at this many characters; a longer default text is still shown whole.
    static constexpr int kMaxLength = 255;

    TextPromptDialog(const std::string& caption, const std::string& prompt,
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

}  // namespace morvex::ui
