#include "ui/Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

void prepareApplication(QApplication& app) {
    auto* german = new QTranslator(&app);
    if (german->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(german);
    }
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}
