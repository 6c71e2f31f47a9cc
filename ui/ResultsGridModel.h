#pragma once
// The rows of the results grid: one per result of the last pass, then the one empty row
// that always trails them; the header row is set at start-up. It reads the engine's results
// and is told how far to show them, so that 50,000 results cost no item object per cell
// and a pass adds its rows in batches.

#include <QAbstractTableModel>
#include <QStringList>

#include "engine/pass/Results.h"

class ResultsGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ResultsGridModel(const morvex::Results& results, QObject* parent);

    void setHeader(const QStringList& titles);
    // Shows the rows the results hold now.
    void sync();
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const morvex::Results& results_;
    QStringList header_{"", "", ""};
    int shown_ = 0;
};
