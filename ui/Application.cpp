#include "ui/Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's German texts: the copy installed with morvex, else Qt's own (as in the build tree).
void installGermanQtTexts(QApplication& app) {
    auto* german = new QTranslator(&app);
    const QString installed = QApplication::applicationDirPath() + "/" MORVEX_TRANSLATIONS;
    if (german->load("qtbase_de", installed) ||
        german->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(german);
    }
}

}  // namespace

void prepareApplication(QApplication& app) {
    installGermanQtTexts(app);
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}
