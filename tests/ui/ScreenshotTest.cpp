// Pictures of the windows for the README and for a look by eye: the main window before and
// after a check pass, the help window and the folder chooser, written as PNG files to the
// build folder. The window during a pass is pictured on a real X server, where a backup
// runs long enough (PassRealInputTest).

#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "FindControl.h"
#include "ProgramFixture.h"
#include "UiTest.h"

namespace {

void save(QWidget& window, const char* name) {
    QDir().mkpath(MORVEX_SCREENSHOT_DIR);
    const QString file = QString(MORVEX_SCREENSHOT_DIR) + "/" + name + ".png";
    QVERIFY2(window.grab().save(file), qPrintable(file));
}

}  // namespace

class ScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void windows() {
        ProgramFixture f;
        for (const char* name : {"Urlaub/strand.jpg", "Urlaub/berg.jpg", "Familie/feier.jpg",
                                 "liste.txt", "notizen.txt"}) {
            f.tree.file(std::string("Bilder/") + name, name, 1'700'000'000);
        }
        f.tree.file("Sicherung/liste.txt", "alt", 1'600'000'000);
        f.tree.file("Sicherung/notizen.txt", "notizen.txt", 1'800'000'000);
        auto store = f.store();
        store.writeJob(1, "Bilder", f.tree.path("Bilder"), f.tree.path("Sicherung"));
        store.writeJob(2, "Briefe", f.tree.path("Bilder"), f.tree.path("Sicherung"));
        store.writeCurrentJobName("Bilder");
        MainWindow& mainWindow = f.start();
        save(mainWindow, "main-window");
        control<QPushButton>(mainWindow, "checkButton")->click();
        QVERIFY(ProgramFixture::passEnds(mainWindow));
        ProgramFixture::settle();
        save(mainWindow, "main-window-after-check");

        f.program->helpWindow().show();
        save(f.program->helpWindow(), "help-window");
        f.program->helpWindow().hide();

        f.dialogs.modal = [](QDialog& window) {
            window.show();
            // The browser reads its folder in the background.
            const auto* list = window.findChild<QListView*>("listView");
            const bool listed =
                QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; });
            if (!listed) qWarning("the folder chooser is pictured before it listed its folder");
            save(window, "folder-chooser");
            window.reject();
            return window.result();
        };
        control<FolderChooser>(mainWindow, "folderChooser")->setTitle("Quelle");
        control<FolderChooser>(mainWindow, "folderChooser")->setFolder(f.tree.path("Bilder"));
        control<FolderChooser>(mainWindow, "folderChooser")->choose();
    }
};

static const bool registered = uitest::add<ScreenshotTest>("ScreenshotTest");

#include "ScreenshotTest.moc"
