#pragma once
// The entries of an engine listing for a list view, and the reason in their place when the
// listing could not read its folder. They are taken over shortly after the listing tells of
// a refill, so that many refills in a row are shown at the pace the screen is painted.

#include <QAbstractListModel>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/SysError.h"

class ListingModel : public QAbstractListModel {
    Q_OBJECT
public:
    // `readEntries` gives a copy of the listing's entries as they are now, `readError` why the
    // listing could not read its folder.
    ListingModel(std::function<std::vector<std::string>()> readEntries,
                 std::function<morvex::platform::Status()> readError, QObject* parent);

    // What the listing calls at the end of a refill.
    std::function<void()> refillNotice();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Takes over the listing's entries now.
    void refresh();

private:
    std::function<std::vector<std::string>()> readEntries_;
    std::function<morvex::platform::Status()> readError_;
    std::vector<std::string> entries_;
    QString unreadable_;
    QTimer refreshTimer_;
};
