#include "ui/AnchoredPanel.h"

#include <QAbstractButton>
#include <algorithm>

AnchoredPanel::AnchoredPanel(QWidget* parent, int designedWidth)
    : QWidget(parent), designedWidth_(designedWidth) {}

void AnchoredPanel::place(QWidget* control, const QRect& designed, Anchor anchor, int room) {
    control->setParent(this);
    placed_.push_back({control, designed, anchor, room});
    arrange(placed_.back());
}

void AnchoredPanel::placeLabel(QLabel* label, const QPoint& designed, Anchor anchor, int room) {
    label->setWordWrap(room > 0);
    place(label, QRect(designed, label->sizeHint()), anchor, room);
    // Labels lie under the other controls, as they are painted on the panel itself.
    label->lower();
}

void AnchoredPanel::arrangeAll() {
    for (const auto& placed : placed_) arrange(placed);
}

void AnchoredPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeAll();
}

void AnchoredPanel::arrange(const Placed& placed) const {
    const int shift = placed.anchor == Anchor::Right ? width() - designedWidth_ : 0;
    QRect rect = placed.designed.translated(shift, 0);
    if (auto* label = qobject_cast<QLabel*>(placed.control)) {
        QSize size = label->sizeHint();
        if (placed.room > 0 && size.width() > placed.room) {
            const int wrapped = label->heightForWidth(placed.room);
            // The further lines spread above and below the designed line, not all below it,
            // so that the label stays clear of the labels above and below.
            rect.translate(0, -(wrapped - size.height()) / 2);
            size = {placed.room, wrapped};
        }
        rect.setSize(size);
    } else if (qobject_cast<QAbstractButton*>(placed.control)) {
        rect.setWidth(std::max(rect.width(), placed.control->sizeHint().width()));
    }
    placed.control->setGeometry(rect);
}
