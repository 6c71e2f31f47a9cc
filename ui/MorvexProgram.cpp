/*
 * Ties the three windows to each other and shows the main one.
 */
#include "ui/MorvexProgram.h"

#include "engine/filter/ExceptionsFile.h"

// mainWindow_ must stay declared first: the initializers after it already use it.
MorvexProgram::MorvexProgram(Dialogs& dialogs)
    : mainWindow_(dialogs),
      helpWindow_(&mainWindow_),
      exceptionsWindow_(&mainWindow_, dialogs, mainWindow_.workspace().exceptions(),
                        morvex::exceptionsFilePath()) {
    mainWindow_.setWindows(helpWindow_, exceptionsWindow_);
}

void MorvexProgram::start() {
    mainWindow_.show();
}
