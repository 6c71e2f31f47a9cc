// Pictures of the windows for the README and for a look by eye: the main window before
// and after a check pass, the help window and the folder chooser, written as PNG files to
// the build folder.

#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "ProgramFixture.h"
#include "UiTest.h"
#include "ui/PathDialog.h"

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
        f.tree.file("Sicherung/notizen.txt", "notizen.txt", 1'700'000'000);
        auto store = f.store();
        store.WriteJob(1, "Bilder", f.tree.path("Bilder"), f.tree.path("Sicherung"));
        store.WriteJob(2, "Briefe", f.tree.path("Bilder"), f.tree.path("Sicherung"));
        store.WriteCurrentJobName("Bilder");
        TForm1& form = f.start();
        save(form, "main-window");
        form.Button3->click();
        ProgramFixture::settle();
        save(form, "main-window-after-check");

        f.program->Form2.show();
        save(f.program->Form2, "help-window");
        f.program->Form2.hide();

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
        form.PathDialog1->setTitle("Quelle");
        form.PathDialog1->setDirectory(f.tree.path("Bilder"));
        form.PathDialog1->ChooseFolder();
    }
};

static const bool registered = uitest::add<ScreenshotTest>("ScreenshotTest");

#include "ScreenshotTest.moc"
