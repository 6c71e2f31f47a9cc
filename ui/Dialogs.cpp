/*
 * Shows the program's modal boxes and turns exceptions from handlers into error boxes. The box
 * functions block in exec() until the user closes them. guard() reports through the virtual
 * showError(), so a subclass that replaces the box also receives the errors caught here.
 */
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <exception>

#include "engine/MorvexError.h"
#include "ui/TextPrompt.h"
#include "words/PassWords.h"

void Dialogs::showError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

void Dialogs::showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool Dialogs::askYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    // Anything but Yes counts as no, including Esc, for which Qt takes the No button.
    return box.exec() == QMessageBox::Yes;
}

std::string Dialogs::prompt(const std::string& caption, const std::string& label,
                            const std::string& defaultText) {
    TextPrompt dialog(caption, label, defaultText);
    // The result of exec() is ignored, so answer() alone must tell OK from a cancel.
    dialog.exec();
    return dialog.answer();
}

int Dialogs::runModal(QDialog& dialog) {
    return dialog.exec();
}

bool Dialogs::guard(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const morvex::MorvexError& e) {
        showError(parent, QString::fromStdString(morvex::errorBoxText(morvex::errorMessage(e))));
    } catch (const std::exception& e) {
        // Anything else (out of memory, a library's own error) still must not end the
        // program: show what it says and go on with the next event.
        showError(parent, QString::fromLocal8Bit(morvex::errorBoxText(e.what())));
    }
    // Reached only after a caught exception; one of neither type passes through to the caller.
    return false;
}
