// The text prompt: its texts, its answer after each way of closing it, its limit.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <string>

#include "UiTest.h"
#include "ui/Dialogs.h"
#include "ui/TextPrompt.h"

namespace {

// Closes a TextPrompt in each of five ways and checks what answer() then gives: the field's text
// after Enter or OK, the default after Esc, Abbrechen or the close box. Further tests cover typed
// length, defaults the field could not carry unchanged, and the position on the screen. They only
// show() the prompt and send it events directly. The last test goes through Dialogs::prompt(),
// which blocks in a modal run, so a timer does the typing.
enum class Finish { Enter, OkClick, Esc, CancelClick, CloseBox };

void finish(TextPrompt& dialog, Finish how) {
    switch (how) {
        case Finish::Enter:
            // The keys go to the field, as when a person types there, and have to reach the dialog
            // from it.
            QTest::keyClick(dialog.field(), Qt::Key_Return);
            break;
        case Finish::OkClick:
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            break;
        case Finish::Esc:
            QTest::keyClick(dialog.field(), Qt::Key_Escape);
            break;
        case Finish::CancelClick:
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
            break;
        case Finish::CloseBox:
            dialog.close();
            break;
    }
}

}  // namespace

// Lets a Finish travel in the QVariant behind addColumn and QFETCH. The macro specialises a Qt
// template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Finish)

class TextPromptTest : public QObject {
    Q_OBJECT
private slots:
    void showsCaptionPromptAndDefault() {
        TextPrompt dialog("Eingabe", "Maske", "*.*");
        QCOMPARE(dialog.windowTitle(), QString("Eingabe"));
        QCOMPARE(dialog.promptLabel()->text(), QString("Maske"));
        QCOMPARE(dialog.field()->text(), QString("*.*"));
        QCOMPARE(dialog.okButton()->text(), QString("OK"));
        QCOMPARE(dialog.cancelButton()->text(), QString("Abbrechen"));
    }

    void answersTheFieldOnlyWhenConfirmed_data() {
        QTest::addColumn<Finish>("how");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Enter") << Finish::Enter << "edited";
        QTest::newRow("OK") << Finish::OkClick << "edited";
        QTest::newRow("Esc") << Finish::Esc << "*.*";
        QTest::newRow("Abbrechen") << Finish::CancelClick << "*.*";
        QTest::newRow("close box") << Finish::CloseBox << "*.*";
    }
    void answersTheFieldOnlyWhenConfirmed() {
        QFETCH(Finish, how);
        QFETCH(QString, answer);
        TextPrompt dialog("Eingabe", "Maske", "*.*");
        dialog.show();
        // Differs from the default "*.*", so each row can tell the two possible answers apart.
        dialog.field()->setText("edited");
        finish(dialog, how);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(QString::fromStdString(dialog.answer()), answer);
    }

    void fieldTakesAtMost255Characters() {
        TextPrompt dialog("Eingabe", "Name", "");
        dialog.show();
        // Typed key by key: of the 260 characters the last five are not taken, which leaves 255.
        QTest::keyClicks(dialog.field(), QString(260, 'x'));
        QTest::keyClick(dialog.field(), Qt::Key_Return);
        QCOMPARE(dialog.answer(), std::string(255, 'x'));
    }

    void longerDefaultIsConfirmedWhole() {
        // 300 + 5 = 305 characters, more than can be typed. The limit must not cut a default that
        // is confirmed untouched.
        const std::string mask = std::string(300, 'a') + "*.tmp";
        TextPrompt dialog("Eingabe", "Maske", mask);
        dialog.show();
        QTest::keyClick(dialog.field(), Qt::Key_Return);
        QCOMPARE(dialog.answer(), mask);
    }

    void untouchedDefaultKeepsBytesThatAreNotUtf8() {
        // In UTF-8 the byte E4 must be followed by continuation bytes, and "p" is none. A trip
        // through QString would replace it, so the untouched default has to come back from the
        // original bytes.
        const std::string mask = "\xE4pfel*";  // Latin-1 "äpfel*"
        TextPrompt dialog("Eingabe", "Maske", mask);
        dialog.show();
        QTest::keyClick(dialog.field(), Qt::Key_Return);
        QCOMPARE(dialog.answer(), mask);
    }

    void opensCentredOnTheScreen() {
        TextPrompt dialog("Eingabe", "Maske", "*.*");
        dialog.show();
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Sums the horizontal and vertical distance, so one pixel of rounding in each direction
        // still passes.
        QVERIFY((dialog.frameGeometry().center() - centre).manhattanLength() <= 2);
    }

    void runsModallyAndReturnsTheDefaultOnEsc() {
        // Queued first, because prompt() below does not return until the prompt is closed. Its
        // event loop fires the timer.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TextPrompt*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(dialog->field(), "typed");
            QTest::keyClick(dialog->field(), Qt::Key_Escape);
        });
        Dialogs dialogs;
        // The typed text is thrown away: Esc gives the default.
        QCOMPARE(dialogs.prompt("Eingabe", "Name", "Job 1"), std::string("Job 1"));
    }
};

static const bool registered = uitest::add<TextPromptTest>("TextPromptTest");

#include "TextPromptTest.moc"
