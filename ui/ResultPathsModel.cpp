/*
 * Presents the first shown_ entries of results it holds by reference; sync announces what was
 * added since the last call, and clear takes the count back to 0.
 */
#include "ui/ResultPathsModel.h"

#include "ui/FileNameText.h"

ResultPathsModel::ResultPathsModel(const morvex::Results& results, QObject* parent)
    : QAbstractListModel(parent), results_(results) {}

void ResultPathsModel::sync() {
    const int count = static_cast<int>(results_.count());
    if (count <= shown_) return;
    beginInsertRows({}, shown_, count - 1);
    shown_ = count;
    endInsertRows();
}

void ResultPathsModel::clear() {
    beginResetModel();
    shown_ = 0;
    endResetModel();
}

int ResultPathsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_;
}

QVariant ResultPathsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const std::string path = results_.path(static_cast<std::size_t>(index.row()));
    if (role == Qt::DisplayRole) return shownName(path);
    if (role == PathRole) return QByteArray::fromStdString(path);
    return {};
}
