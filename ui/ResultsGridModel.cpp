/*
 * Serves the grid's cells straight from results it holds by reference, as far as shown_ reaches.
 * sync raises shown_ to the current count and announces the new rows, and clear sets it back to 0;
 * results added in between stay unseen until the next sync.
 */
#include "ui/ResultsGridModel.h"

#include "ui/FileNameText.h"
#include "words/PassWords.h"

ResultsGridModel::ResultsGridModel(const morvex::Results& results, QObject* parent)
    : QAbstractTableModel(parent), results_(results) {}

void ResultsGridModel::setHeader(const QStringList& titles) {
    header_ = titles;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ResultsGridModel::sync() {
    const int count = static_cast<int>(results_.count());
    if (count <= shown_) return;
    // New rows go in before the empty one: with 2 shown and 5 held, rows 2 to 4 are inserted and
    // the empty row moves from 2 to 5.
    beginInsertRows({}, shown_, count - 1);
    shown_ = count;
    endInsertRows();
}

void ResultsGridModel::clear() {
    beginResetModel();
    shown_ = 0;
    endResetModel();
}

int ResultsGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_ + 1;
}

int ResultsGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant ResultsGridModel::data(const QModelIndex& index, int role) const {
    // The empty row has the index shown_, so it ends here and the results are not asked for a row
    // beyond those shown.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shown_) return {};
    const morvex::ResultRow row = results_.row(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
        case 0:
            return QString::fromUtf8(morvex::kindText(row.kind));
        case 1:
            return shownName(row.folder);
        default:
            return shownName(row.name);
    }
}

QVariant ResultsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    // A section without a title gives an empty text, as value() checks the range.
    return header_.value(section);
}
