#pragma once
// The line a folder view or a listing shows in place of what it could not read, with the
// reason: set apart from the entries in italics, and never selected, chosen or copied.

#include <QFont>
#include <QString>
#include <QVariant>
#include <Qt>

inline QVariant unreadableLineData(const QString& reason, int role) {
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return reason;
    if (role == Qt::FontRole) {
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    return {};
}

inline Qt::ItemFlags unreadableLineFlags() {
    return Qt::ItemIsEnabled;
}
