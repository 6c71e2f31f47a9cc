// The program's start. It reads no command line.

#include <QApplication>

#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/MorvexProgram.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    prepareApplication(app);
    Dialogs dialogs;
    MorvexProgram program(dialogs);
    program.start();
    return QApplication::exec();
}
