#pragma once
// What the program sets up on the application object before it creates a window: Qt's own
// texts in German whatever the user's locale, and the 8-point interface font.

class QApplication;

void prepareApplication(QApplication& app);
