/*
 * Presents an exception list, held by reference, as a Qt list model. Changes go straight into the
 * owner's list, which must outlive the model, and are announced to the attached views, whose rows
 * would otherwise no longer match it.
 */
#include "ui/ExceptionListModel.h"

#include <utility>

ExceptionListModel::ExceptionListModel(morvex::ExceptionList& masks, QObject* parent)
    : QAbstractListModel(parent), masks_(masks) {}

int ExceptionListModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : static_cast<int>(masks_.size());
}

QVariant ExceptionListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const std::string& mask = masks_[static_cast<std::size_t>(index.row())];
    return QString::fromUtf8(mask.data(), static_cast<qsizetype>(mask.size()));
}

void ExceptionListModel::append(const std::string& mask) {
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    masks_.push_back(mask);
    endInsertRows();
}

void ExceptionListModel::replace(int row, const std::string& mask) {
    // The row isn't checked here or in remove(); callers must pass one from 0 to rowCount() - 1.
    masks_[static_cast<std::size_t>(row)] = mask;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void ExceptionListModel::remove(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    masks_.erase(masks_.begin() + row);
    endRemoveRows();
}

void ExceptionListModel::assign(morvex::ExceptionList masks) {
    beginResetModel();
    masks_ = std::move(masks);
    endResetModel();
}
