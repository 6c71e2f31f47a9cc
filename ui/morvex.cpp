// The program's start: the application object, then the main window.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window("morvex");
    window.resize(722, 405);
    window.show();
    return app.exec();
}
