#pragma once
// The modal boxes and windows the program opens, and the one place where an error raised by
// a handler ends up. The program uses the real boxes; tests put in their own answers so that
// nothing waits for a click.

#include <QString>
#include <functional>
#include <string>

class QDialog;
class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The standard error box: the application title as caption, an error icon, "OK".
    virtual void showError(QWidget* parent, const QString& text);
    // The simple message box: the application title as caption, the text, "OK".
    virtual void showMessage(QWidget* parent, const QString& text);
    // A question with "Ja" and "Nein"; true for "Ja". "Nein" is the default, so a hasty
    // Enter leaves things as they are.
    virtual bool askYesNo(QWidget* parent, const QString& text);
    // The text prompt: the field's text after "OK", `defaultText` after
    // "Abbrechen" or closing. Texts are bytes, as the engine keeps them.
    virtual std::string prompt(const std::string& caption, const std::string& label,
                               const std::string& defaultText);
    // Shows `dialog` modally and returns its result once it is closed.
    virtual int runModal(QDialog& dialog);

    // Runs a handler to its end or to its first error; an error is shown in the standard
    // error box (with the period rule) and the program goes on. False when it failed.
    bool guard(QWidget* parent, const std::function<void()>& handler);
};
