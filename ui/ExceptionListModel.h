#pragma once
// Shows the engine's exception list in a list view and changes it in place: the list the
// filter reads is the only copy, so a view can never show masks the filter doesn't use.

#include <QAbstractListModel>
#include <string>

#include "engine/filter/FilteredListing.h"

class ExceptionListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ExceptionListModel(morvex::ExceptionList& masks, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void append(const std::string& mask);
    void replace(int row, const std::string& mask);
    void remove(int row);
    // Replaces the whole list, as loading the file does.
    void assign(morvex::ExceptionList masks);

private:
    morvex::ExceptionList& masks_;
};
