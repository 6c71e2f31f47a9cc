#pragma once
// What a list or view shows, as a person reads it: the first column's text of every row.

#include <QAbstractItemModel>
#include <QStringList>

inline QStringList lines(const QAbstractItemModel* model) {
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    return shown;
}
