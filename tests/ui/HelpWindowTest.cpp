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
        HelpWindow form;
        const QStringList lines =
            control<QPlainTextEdit>(form, "guideText")->toPlainText().split('\n');
        QCOMPARE(lines.size(), 18);
        for (int empty : {2, 7, 12, 17}) QVERIFY(lines[empty - 1].isEmpty());
        QCOMPARE(lines[0], QString("Bedienungsanleitung"));
        QCOMPARE(lines[12], QString("Art"));
        QVERIFY(lines[2].startsWith("- Über den Button \"neu\""));
        // Its spelling is part of it.
        for (const char* kept : {"Sicherungsjop", "entfernden", "einträge", "angezeit",
                                 "zusätzsich", "Butten", "den den Dateien"}) {
            QVERIFY2(control<QPlainTextEdit>(form, "guideText")
                         ->toPlainText()
                         .contains(QString::fromUtf8(kept)),
                     kept);
        }
        QVERIFY(lines[17].endsWith("*.tmp, *.~*, 12?3.txt usw."));
        QVERIFY(control<QPlainTextEdit>(form, "guideText")->isReadOnly());
    }

    void designedPlaceAndControls() {
        HelpWindow form;
        QCOMPARE(form.windowTitle(), QString("Hilfe"));
        QCOMPARE(form.pos(), QPoint(192, 114));
        QCOMPARE(form.size(), QSize(870, 303));
        QCOMPARE(control<QPlainTextEdit>(form, "guideText")->geometry(), QRect(8, 8, 849, 257));
        QCOMPARE(control<QPushButton>(form, "okButton")->geometry(), QRect(776, 232, 75, 25));
        QCOMPARE(control<QPushButton>(form, "okButton")->text(), QString("OK"));
        QVERIFY(control<QPushButton>(form, "okButton")->isDefault());
        QWidget* next = control<QPushButton>(form, "okButton")->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        QCOMPARE(next, control<QPlainTextEdit>(form, "guideText"));

        form.resize(1000, 500);
        QCOMPARE(control<QPlainTextEdit>(form, "guideText")->geometry(), QRect(8, 8, 849, 257));
        QCOMPARE(control<QPushButton>(form, "okButton")->geometry(), QRect(776, 232, 75, 25));
    }

    void secondShowingFindsSizePlaceAndScrollAsLeft() {
        Dialogs dialogs;
        HelpWindow form;
        control<QPlainTextEdit>(form, "guideText")->setFixedHeight(40);  // small enough to scroll
        int scrolled = 0;
        QTimer::singleShot(0, [&] {
            form.move(300, 200);
            form.resize(700, 250);
            control<QPlainTextEdit>(form, "guideText")
                ->verticalScrollBar()
                ->setValue(
                    control<QPlainTextEdit>(form, "guideText")->verticalScrollBar()->maximum());
            scrolled = control<QPlainTextEdit>(form, "guideText")->verticalScrollBar()->value();
            control<QPushButton>(form, "okButton")->click();
        });
        dialogs.runModal(form);
        QVERIFY(!form.isVisible());
        QVERIFY(scrolled > 0);

        QPoint place;
        QSize size;
        int scroll = -1;
        QTimer::singleShot(0, [&] {
            place = form.pos();
            size = form.size();
            scroll = control<QPlainTextEdit>(form, "guideText")->verticalScrollBar()->value();
            QTest::keyClick(control<QPushButton>(form, "okButton"), Qt::Key_Return);
        });
        dialogs.runModal(form);
        QVERIFY(!form.isVisible());
        QCOMPARE(place, QPoint(300, 200));
        QCOMPARE(size, QSize(700, 250));
        QCOMPARE(scroll, scrolled);
    }
};

static const bool registered = uitest::add<HelpWindowTest>("HelpWindowTest");

#include "HelpWindowTest.moc"
