#pragma once
// A folder view on screen (DirectoryListBox1, DirectoryListBox2): the lines of an engine
// folder view, indented by depth, the current folder selected. A double-click or Enter on a
// line moves the view to the folder that line stands for.

#include <QAbstractListModel>
#include <QIcon>
#include <QListView>
#include <QTimer>
#include <vector>

#include "engine/listing/FolderView.h"

// The display lines of a folder view, re-read shortly after its listing changes: during a
// pass the view moves thousands of times, and the screen needs only the latest.
class FolderViewModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int LevelRole = Qt::UserRole + 1;

    FolderViewModel(morvex::FolderView& view, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The folder the line at `row` stands for, as the lines last read show it.
    const std::string& folderAt(int row) const { return lines_.at(row).folder; }
    int currentRow() const { return currentRow_; }

    // Reads the view's lines now.
    void refresh();

private:
    morvex::FolderView& view_;
    QIcon openIcon_;
    QIcon closedIcon_;
    std::vector<morvex::DisplayLine> lines_;
    std::vector<int> levels_;
    int currentRow_ = -1;
    QTimer refreshTimer_;
};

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
