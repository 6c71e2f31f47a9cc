// The program's start. It reads no command line.

#include <QApplication>
#include <QIcon>

#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/MorvexProgram.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets the desktop match the windows to the menu entry and show its icon.
    QApplication::setDesktopFileName(MORVEX_APP_ID);
    QApplication::setWindowIcon(QIcon::fromTheme(MORVEX_APP_ID));
    prepareApplication(app);
    Dialogs dialogs;
    MorvexProgram program(dialogs);
    program.start();
    return QApplication::exec();
}
