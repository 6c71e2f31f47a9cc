#pragma once
// A folder view on screen: the lines of a folder view model, indented by depth, the current
// folder selected. A double-click or Enter on a line reports it, so that the view can move
// to the folder that line stands for.

#include <QListView>

class FolderViewModel;

class FolderViewBox : public QListView {
    Q_OBJECT
public:
    explicit FolderViewBox(QWidget* parent);
    void setFolderModel(FolderViewModel* model);

signals:
    // A double-click or Enter on the line at `row`.
    void lineChosen(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectCurrent();
    FolderViewModel* model_ = nullptr;
    QAbstractItemDelegate* delegate_ = nullptr;
};
