/*
 * Elides the text afresh from the whole path_ at every new path and resize, so what a narrow width
 * cut off returns when the label widens.
 */
#include "ui/PathLabel.h"

#include <QFontMetrics>

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void PathLabel::setPath(const QString& path) {
    if (path == path_) return;
    path_ = path;
    setToolTip(path_);
    setAccessibleName(path_);
    fit();
}

QSize PathLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(path_), fontMetrics().height()};
}

// Without the width of 0, the text shown would keep a layout from narrowing the label.
QSize PathLabel::minimumSizeHint() const {
    return {0, fontMetrics().height()};
}

void PathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void PathLabel::fit() {
    setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, contentsRect().width()));
}
