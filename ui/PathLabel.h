#pragma once
// A one-line label for a path that may be longer than its line: shortened in the middle,
// where the eye misses least, so that the top folders and the last name stay; the whole path
// is its tooltip and its accessible name.

#include <QLabel>
#include <QString>

class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent = nullptr);

    void setPath(const QString& path);
    const QString& path() const { return path_; }

    // One line high, and as narrow as the layout wants: the path shortens to fit.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString path_;
};
