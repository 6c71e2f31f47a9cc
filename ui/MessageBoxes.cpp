/*
 * Shows messages in modal Qt boxes: each call blocks until the user closes the box, and the texts
 * are read as UTF-8.
 */
#include "ui/MessageBoxes.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "engine/MorvexError.h"

namespace morvex::ui {

namespace {

QString toDisplay(const std::string& text) {
    return QString::fromUtf8(text.data(), text.size());
}

}  // namespace

void showErrorBox(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    toDisplay(errorBoxText(message)), QMessageBox::Ok);
    box.exec();
}

bool askYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
                    toDisplay(question), QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the box counts as No here, so both return false.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace morvex::ui
