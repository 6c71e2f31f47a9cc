#pragma once
// A panel of controls placed at designed positions; all but the left-anchored ones move
// right by as much as the panel is wider than designed. A button whose caption needs more
// than its designed width grows to the right; a label given a room wraps its text inside it,
// its lines centred on its designed line.

#include <QLabel>
#include <QRect>
#include <QWidget>
#include <vector>

class AnchoredPanel : public QWidget {
public:
    enum class Anchor { Left, Right };

    AnchoredPanel(QWidget* parent, int designedWidth);

    void place(QWidget* control, const QRect& designed, Anchor anchor, int room = 0);
    // A label sized to its text at its designed top-left corner; with a `room`, at most that
    // wide, its words wrapped onto further lines centred on its designed line.
    void placeLabel(QLabel* label, const QPoint& designed, Anchor anchor, int room = 0);
    // Places every control again, after a caption changed.
    void arrangeAll();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QWidget* control;
        QRect designed;
        Anchor anchor;
        int room;
    };
    void arrange(const Placed& placed) const;

    int designedWidth_;
    std::vector<Placed> placed_;
};
