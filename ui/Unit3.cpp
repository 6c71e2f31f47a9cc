#include "ui/Unit3.h"

#include "engine/filter/ExceptionsFile.h"
#include "ui/Dialogs.h"

TForm3::TForm3(QWidget* parent, Dialogs& dialogs, morvex::ExceptionList& exceptions)
    : QDialog(parent), dialogs_(dialogs), exceptions_(exceptions) {
    setObjectName("Form3");
    setWindowTitle("Außnahmen");
    move(556, 178);
    resize(225, 450);
    dialogs_.guard(this, [this] { FormCreate(); });
}

void TForm3::FormCreate() {
    exceptions_ = morvex::loadExceptions(morvex::exceptionsFilePath());
}
