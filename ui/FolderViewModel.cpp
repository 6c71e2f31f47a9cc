/*
 * Presents a folder view's lines as a list model that is rebuilt whole at each refresh. A change
 * in the listing just starts a timer, and its timeout reads the lines, their levels, the current
 * row and any read error in one reset; between refreshes the other methods answer from those
 * copies. The error's line has no entry in lines_, so its row, equal to lines_.size(), is handled
 * apart.
 */
#include "ui/FolderViewModel.h"

#include <QApplication>
#include <QStyle>

#include "ui/FileNameText.h"
#include "ui/UnreadableLine.h"
#include "words/PassWords.h"

FolderViewModel::FolderViewModel(morvex::FolderView& view, QObject* parent)
    : QAbstractListModel(parent),
      view_(view),
      // Looked up once: the icon theme answers each lookup from the disk.
      openIcon_(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon)),
      closedIcon_(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon)) {
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &FolderViewModel::refresh);
    view_.listing().subscribe([this] {
        // With an interval of 0 the timer fires once control is back in the event loop, so a burst
        // of changes costs one refresh.
        if (!refreshTimer_.isActive()) refreshTimer_.start();
    });
}

int FolderViewModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(lines_.size()) + (unreadable_.isEmpty() ? 0 : 1);
}

const std::string& FolderViewModel::folderAt(int row) const {
    return row < static_cast<int>(lines_.size()) ? lines_.at(row).folder
                                                 : lines_.at(currentRow_).folder;
}

QVariant FolderViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (index.row() == static_cast<int>(lines_.size())) {
        if (role == LevelRole) return currentRow_ + 1;
        return unreadableLineData(unreadable_, role);
    }
    const auto& line = lines_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            return shownName(line.text);
        case Qt::DecorationRole:
            return line.kind == morvex::DisplayLine::Kind::Subfolder ? closedIcon_ : openIcon_;
        case LevelRole:
            return levels_[index.row()];
        default:
            return {};
    }
}

Qt::ItemFlags FolderViewModel::flags(const QModelIndex& index) const {
    if (index.row() == static_cast<int>(lines_.size())) return unreadableLineFlags();
    return QAbstractListModel::flags(index);
}

void FolderViewModel::refresh() {
    refreshTimer_.stop();
    beginResetModel();
    lines_ = view_.displayLines();
    levels_.clear();
    currentRow_ = -1;
    int depth = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const bool sub = lines_[i].kind == morvex::DisplayLine::Kind::Subfolder;
        if (lines_[i].kind == morvex::DisplayLine::Kind::Current) currentRow_ = static_cast<int>(i);
        // The folders down to the current one go one deeper each, and its subfolders share the
        // next level: three such folders and two subfolders get 0, 1, 2, 3, 3.
        levels_.push_back(sub ? depth : static_cast<int>(i));
        if (!sub) depth = static_cast<int>(i) + 1;
    }
    const auto& error = view_.readError();
    unreadable_ = error ? QString::fromStdString(morvex::unreadableFolderText(*error)) : QString();
    // Emits modelReset, on which the view asks for the current row, so everything must be filled
    // in by now.
    endResetModel();
}
