// The real error box and yes/no question, answered by pressing their buttons.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "UiTest.h"
#include "engine/MorvexError.h"
#include "ui/Dialogs.h"

namespace {

// What a message box showed, taken just before the test pressed one of its buttons.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Presses `button` of the next message box once it is up and notes what it showed. The
// box is always answered before anything is checked, so a failing check can't leave it open.
void answerNextBox(QMessageBox::StandardButton button, Seen& seen) {
    QTimer::singleShot(0, [button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->standardButton(box->defaultButton())};
        box->button(button)->click();
    });
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void errorBoxShowsTheMessageWithItsPeriod() {
        Seen seen;
        answerNextBox(QMessageBox::Ok, seen);
        Dialogs dialogs;
        QVERIFY(!dialogs.guard(nullptr, [] {
            throw morvex::MorvexError("Datei /x/morvexaus.txt kann nicht erstellt werden");
        }));
        QCOMPARE(seen.title, QCoreApplication::applicationName());
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.text, QString("Datei /x/morvexaus.txt kann nicht erstellt werden."));
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void questionAnswersTrueOnlyForYesAndDefaultsToNo() {
        Seen seen;
        answerNextBox(QMessageBox::Yes, seen);
        Dialogs dialogs;
        QVERIFY(dialogs.askYesNo(nullptr, "Fenster trotzdem schließen?"));
        QCOMPARE(seen.title, QCoreApplication::applicationName());
        QCOMPARE(seen.defaultButton, QMessageBox::No);
        answerNextBox(QMessageBox::No, seen);
        QVERIFY(!dialogs.askYesNo(nullptr, "Fenster trotzdem schließen?"));
    }
};

static const bool registered = uitest::add<DialogsTest>("DialogsTest");

#include "DialogsTest.moc"
