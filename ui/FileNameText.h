#pragma once
// File names and paths are bytes to the system and text on screen. Both ways go through
// the system's own encoding (QFile's), so that a name shown can be found again.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <string_view>

inline QString shownName(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

inline std::string nameBytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}
