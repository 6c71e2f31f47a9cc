/*
 * Serves the view from a snapshot of the listing, which only refresh() replaces, inside one model
 * reset. A refill notice merely starts a timer, so the reading happens later, from the event loop.
 */
#include "ui/ListingModel.h"

#include <utility>

#include "ui/FileNameText.h"
#include "ui/UnreadableLine.h"
#include "words/PassWords.h"

ListingModel::ListingModel(std::function<std::vector<std::string>()> readEntries,
                           std::function<morvex::platform::Status()> readError, QObject* parent)
    : QAbstractListModel(parent),
      readEntries_(std::move(readEntries)),
      readError_(std::move(readError)) {
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &ListingModel::refresh);
}

std::function<void()> ListingModel::refillNotice() {
    return [this] {
        // A running timer is left alone: five notices before the event loop turns give one
        // refresh.
        if (!refreshTimer_.isActive()) refreshTimer_.start();
    };
}

int ListingModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The reason takes one row after the entries: with 3 entries it is row 3 of 4.
    return static_cast<int>(entries_.size()) + (unreadable_.isEmpty() ? 0 : 1);
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (index.row() == static_cast<int>(entries_.size()))
        return unreadableLineData(unreadable_, role);
    if (role != Qt::DisplayRole) return {};
    return shownName(entries_[index.row()]);
}

Qt::ItemFlags ListingModel::flags(const QModelIndex& index) const {
    if (index.row() == static_cast<int>(entries_.size())) return unreadableLineFlags();
    return QAbstractListModel::flags(index);
}

void ListingModel::refresh() {
    // A direct call also covers a pending notice, which would otherwise reset the model a second
    // time.
    refreshTimer_.stop();
    beginResetModel();
    entries_ = readEntries_();
    const morvex::platform::Status error = readError_();
    unreadable_ = error ? QString::fromStdString(morvex::unreadableFolderText(*error)) : QString();
    endResetModel();
}
