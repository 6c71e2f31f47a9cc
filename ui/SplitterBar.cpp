/*
 * Turns a drag on the bar into a new fixed width for one control on its left. Press, move and
 * release all measure from pressX_, and the preview line and the final width both come from
 * draggedWidth, so the border lands where the line stood.
 */
#include "ui/SplitterBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The hatched line that shows where the border will go.
class HatchedLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

}  // namespace

// With widths 200 and 300 the widest is 470: a drag by 400 gives 470, one by -180 gives 20, raised
// to 30 and then, once moved, 0. A click without a move on a control of width 0 gives 30, which
// opens it again.
int draggedWidth(int oldWidth, int distance, int rightWidth, bool moved) {
    const int widest = oldWidth + rightWidth - kSplitterMinSize;
    int width = oldWidth + distance;
    if (width < kSplitterMinSize) {
        width = kSplitterMinSize;
    } else if (width > widest) {
        width = widest;
    }
    return moved && width <= kSplitterMinSize ? 0 : width;
}

// The line is a child of the bar's parent, so it can be drawn outside the bar. `left` must not be
// empty.
SplitterBar::SplitterBar(QWidget* parent, std::vector<QWidget*> left, QWidget* right)
    : QWidget(parent), left_(std::move(left)), right_(right), line_(new HatchedLine(parent)) {
    setCursor(Qt::SplitHCursor);
    line_->setObjectName("line");
    line_->hide();
}

QWidget* SplitterBar::resizedControl() const {
    const auto it =
        std::find_if(left_.begin(), left_.end(), [](QWidget* w) { return w->width() > 0; });
    // When all have width 0, the last and so farthest control is taken.
    return it != left_.end() ? *it : left_.back();
}

int SplitterBar::newWidth(int distance) const {
    return draggedWidth(resizedControl()->width(), distance, right_->width(), moved_);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    moved_ = false;
    pressX_ = event->position().toPoint().x();
    showLine(0);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    moved_ = true;
    showLine(event->position().toPoint().x() - pressX_);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    line_->hide();
    QWidget* control = resizedControl();
    control->setFixedWidth(newWidth(event->position().toPoint().x() - pressX_));
}

void SplitterBar::showLine(int distance) {
    QWidget* control = resizedControl();
    // Adding the control's x holds only while control, bar and line share one parent.
    const int border = control->x() + newWidth(distance);
    line_->setGeometry(border, y(), width(), height());
    line_->raise();
    line_->show();
}
