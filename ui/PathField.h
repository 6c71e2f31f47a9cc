#pragma once
// A read-only field that shows a folder path decoded and hands back the file system's own
// bytes.

#include <QLineEdit>
#include <string>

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
