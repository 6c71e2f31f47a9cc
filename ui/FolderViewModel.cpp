#include "ui/FolderViewModel.h"

#include <QApplication>
#include <QStyle>

#include "ui/FileNameText.h"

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
        if (!refreshTimer_.isActive()) refreshTimer_.start();
    });
}

int FolderViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant FolderViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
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
        levels_.push_back(sub ? depth : static_cast<int>(i));
        if (!sub) depth = static_cast<int>(i) + 1;
    }
    endResetModel();
}
