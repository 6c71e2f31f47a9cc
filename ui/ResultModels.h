#pragma once
// The results of the last pass for the screen: the rows of the results grid (StringGrid1)
// and the lines of the result path list (ListBox1). Both read the engine's results and are
// told how far to show them, so that 50,000 results cost no item object per cell and a
// pass adds its rows in batches.

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QStringList>

#include "engine/pass/Results.h"

// Row per result, then the one empty row that always trails them; the header row is set
// at start-up.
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

// One full source path per result. PathRole gives the path's bytes.
class ResultPathsModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int PathRole = Qt::UserRole + 1;

    ResultPathsModel(const morvex::Results& results, QObject* parent);

    void sync();
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const morvex::Results& results_;
    int shown_ = 0;
};
