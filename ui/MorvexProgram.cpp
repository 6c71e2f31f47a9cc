#include "ui/MorvexProgram.h"

#include "engine/filter/ExceptionsFile.h"

MorvexProgram::MorvexProgram(Dialogs& dialogs)
    : Form1(dialogs),
      Form2(&Form1),
      Form3(&Form1, dialogs, Form1.workspace().exceptions(), morvex::exceptionsFilePath()) {
    Form1.setWindows(Form2, Form3);
}

void MorvexProgram::start() {
    Form1.show();
}
