#pragma once
// A thin bar that resizes the control on its left when dragged, as the window toolkit's
// splitter does: the nearest control left of it that is still wider than 0, and the control
// on its right takes up the difference. The widths change when the mouse button is
// released; meanwhile a hatched line shows the new border.

#include <QWidget>
#include <vector>

inline constexpr int kSplitterMinSize = 30;

// The new width of the resized control after a drag by `distance` pixels: at least
// kSplitterMinSize, else at most the width that leaves kSplitterMinSize to the control on
// the right; once the mouse has moved, kSplitterMinSize or less snaps to 0.
int draggedWidth(int oldWidth, int distance, int rightWidth, bool moved);

class SplitterBar : public QWidget {
public:
    // `left`: the controls left of the bar, nearest first; their widths are fixed widths in
    // a box layout. `right` fills what is left.
    SplitterBar(QWidget* parent, std::vector<QWidget*> left, QWidget* right);

    // The control a drag resizes now.
    QWidget* resizedControl() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int newWidth(int distance) const;
    void showLine(int distance);

    std::vector<QWidget*> left_;
    QWidget* right_;
    QWidget* line_;
    // Where the drag began, in the bar's own coordinates: the bar stays put until release.
    int pressX_ = 0;
    bool pressed_ = false;
    bool moved_ = false;
};
