#pragma once
// The entries of an engine listing for a list view. The entries are
// taken over shortly after the listing tells of a refill, so that a pass, which refills the
// listings at every folder, is shown at the pace the screen is painted.

#include <QAbstractListModel>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class ListingModel : public QAbstractListModel {
    Q_OBJECT
public:
    // `readEntries` gives a copy of the listing's entries as they are now.
    ListingModel(std::function<std::vector<std::string>()> readEntries, QObject* parent);

    // What the listing calls at the end of a refill.
    std::function<void()> refillNotice();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Takes over the listing's entries now.
    void refresh();

private:
    std::function<std::vector<std::string>()> readEntries_;
    std::vector<std::string> entries_;
    QTimer refreshTimer_;
};
