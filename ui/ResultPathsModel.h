#pragma once
// The lines of the result path list: the full source path of each result of the last pass,
// shown as far as it is told, like the results grid. PathRole gives the path's bytes.

#include <QAbstractListModel>

#include "engine/pass/Results.h"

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
