#pragma once
// The display lines of an engine folder view, each with its depth and icon, the current
// folder's line known; below them, when the folder's subfolders could not be read, a line
// with the reason. They are re-read shortly after the view's listing changes: during a
// pass the view moves thousands of times, and the screen needs only the latest.

#include <QAbstractListModel>
#include <QIcon>
#include <QTimer>
#include <string>
#include <vector>

#include "engine/listing/FolderView.h"

class FolderViewModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int LevelRole = Qt::UserRole + 1;

    FolderViewModel(morvex::FolderView& view, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The folder the line at `row` stands for, as the lines last read show it; the reason's
    // line stands for the current folder.
    const std::string& folderAt(int row) const;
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
    // Why the subfolders could not be read; empty when they were.
    QString unreadable_;
    QTimer refreshTimer_;
};
