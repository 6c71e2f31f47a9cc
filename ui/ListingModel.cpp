#include "ui/ListingModel.h"

#include <utility>

#include "ui/FileNameText.h"

ListingModel::ListingModel(std::function<std::vector<std::string>()> readEntries, QObject* parent)
    : QAbstractListModel(parent), readEntries_(std::move(readEntries)) {
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &ListingModel::refresh);
}

std::function<void()> ListingModel::refillNotice() {
    return [this] {
        if (!refreshTimer_.isActive()) refreshTimer_.start();
    };
}

int ListingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    return shownName(entries_[index.row()]);
}

void ListingModel::refresh() {
    refreshTimer_.stop();
    beginResetModel();
    entries_ = readEntries_();
    endResetModel();
}
