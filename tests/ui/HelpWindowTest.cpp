// The help window: its fixed text, its designed place, and a modal showing that leaves it
// as the user left it.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "FindControl.h"
#include "UiTest.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindow.h"

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void textIsTheGuideAsWritten() {
        HelpWindow help;
        const QStringList lines =
            control<QPlainTextEdit>(help, "guideText")->toPlainText().split('\n');
        QCOMPARE(lines.size(), 18);
        for (int empty : {2, 7, 12, 17}) QVERIFY(lines[empty - 1].isEmpty());
        QCOMPARE(lines[0], QString("Bedienungsanleitung"));
        QCOMPARE(lines[12], QString("Art"));
        QVERIFY(lines[2].startsWith("- Über den Button \"neu\""));
        // Its spelling is part of it.
        for (const char* kept : {"Sicherungsjop", "entfernden", "einträge", "angezeit",
                                 "zusätzsich", "Butten", "den den Dateien"}) {
            QVERIFY2(control<QPlainTextEdit>(help, "guideText")
                         ->toPlainText()
                         .contains(QString::fromUtf8(kept)),
                     kept);
        }
        QVERIFY(lines[17].endsWith("*.tmp, *.~*, 12?3.txt usw."));
        QVERIFY(control<QPlainTextEdit>(help, "guideText")->isReadOnly());
    }

    void designedPlaceAndControls() {
        HelpWindow help;
        QCOMPARE(help.windowTitle(), QString("Hilfe"));
        QCOMPARE(help.pos(), QPoint(192, 114));
        QCOMPARE(help.size(), QSize(870, 303));
        QCOMPARE(control<QPlainTextEdit>(help, "guideText")->geometry(), QRect(8, 8, 849, 257));
        QCOMPARE(control<QPushButton>(help, "okButton")->geometry(), QRect(776, 232, 75, 25));
        QCOMPARE(control<QPushButton>(help, "okButton")->text(), QString("OK"));
        QVERIFY(control<QPushButton>(help, "okButton")->isDefault());
        QWidget* next = control<QPushButton>(help, "okButton")->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        QCOMPARE(next, control<QPlainTextEdit>(help, "guideText"));

        help.resize(1000, 500);
        QCOMPARE(control<QPlainTextEdit>(help, "guideText")->geometry(), QRect(8, 8, 849, 257));
        QCOMPARE(control<QPushButton>(help, "okButton")->geometry(), QRect(776, 232, 75, 25));
    }

    void secondShowingFindsSizePlaceAndScrollAsLeft() {
        Dialogs dialogs;
        HelpWindow help;
        control<QPlainTextEdit>(help, "guideText")->setFixedHeight(40);  // small enough to scroll
        int scrolled = 0;
        QTimer::singleShot(0, [&] {
            help.move(300, 200);
            help.resize(700, 250);
            control<QPlainTextEdit>(help, "guideText")
                ->verticalScrollBar()
                ->setValue(
                    control<QPlainTextEdit>(help, "guideText")->verticalScrollBar()->maximum());
            scrolled = control<QPlainTextEdit>(help, "guideText")->verticalScrollBar()->value();
            control<QPushButton>(help, "okButton")->click();
        });
        dialogs.runModal(help);
        QVERIFY(!help.isVisible());
        QVERIFY(scrolled > 0);

        QPoint place;
        QSize size;
        int scroll = -1;
        QTimer::singleShot(0, [&] {
            place = help.pos();
            size = help.size();
            scroll = control<QPlainTextEdit>(help, "guideText")->verticalScrollBar()->value();
            QTest::keyClick(control<QPushButton>(help, "okButton"), Qt::Key_Return);
        });
        dialogs.runModal(help);
        QVERIFY(!help.isVisible());
        QCOMPARE(place, QPoint(300, 200));
        QCOMPARE(size, QSize(700, 250));
        QCOMPARE(scroll, scrolled);
    }
};

static const bool registered = uitest::add<HelpWindowTest>("HelpWindowTest");

#include "HelpWindowTest.moc"
