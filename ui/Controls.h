#pragma once
// Small controls the main window needs and Qt lacks: a read-only path field that keeps the
// path's bytes, a clickable label, and a panel whose controls keep their distance from its
// right edge.

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

// Edit1, Edit2: shows a folder path decoded and hands back the file system's own bytes.
class PathField : public QLineEdit {
    Q_OBJECT
public:
    explicit PathField(QWidget* parent);

    const std::string& path() const { return path_; }
    // Giving the field the path it already holds is no change and signals nothing.
    void setPath(const std::string& path);

signals:
    void pathChanged();
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::string path_;
};

// Label7: a label that reports a click.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Panel2: controls placed at designed positions; all but the left-anchored ones move right
// by as much as the panel is wider than designed. A button whose caption needs more than its
// designed width grows to the right; a label given a room wraps its text inside it.
class AnchoredPanel : public QWidget {
public:
    enum class Anchor { Left, Right };

    AnchoredPanel(QWidget* parent, int designedWidth);

    void place(QWidget* control, const QRect& designed, Anchor anchor, int room = 0);
    // A label sized to its text at its designed top-left corner; with a `room`, at most that
    // wide, its words wrapped onto further lines.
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
