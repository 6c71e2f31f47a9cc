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

}  // namespace

void prepareApplication(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* german = new QTranslator(&app);
    if (german->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(german);
    }
    QFont font(kInterfaceFamily, kInterfacePointSize);
    // Where the family is missing, the closest sans-serif face stands in.
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}
