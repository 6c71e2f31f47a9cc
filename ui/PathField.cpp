#include "ui/PathField.h"

#include "ui/FileNameText.h"

PathField::PathField(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
}

void PathField::setPath(const std::string& path) {
    if (path == path_) return;
    path_ = path;
    setText(shownName(path_));
    // A long path shows its beginning, where the folders a user knows stand.
    setCursorPosition(0);
    emit pathChanged();
}

void PathField::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
