#include "ui/Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Liberation Sans has the widths of the classic Windows interface fonts, which the windows'
// designed sizes were made for; at 8 points every caption fits its control.
constexpr char kInterfaceFamily[] = "Liberation Sans";
constexpr int kInterfacePointSize = 8;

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
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    installGermanQtTexts(app);
    QFont font(kInterfaceFamily, kInterfacePointSize);
    // Where the family is missing, the closest sans-serif face stands in.
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}
