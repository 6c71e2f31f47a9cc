// The help window: its fixed text, its designed place, and a modal showing that leaves it
// as the user left it.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "UiTest.h"
#include "ui/Dialogs.h"
#include "ui/Unit2.h"

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void textIsTheGuideAsWritten() {
        TForm2 form;
        const QStringList lines = form.Memo1->toPlainText().split('\n');
        QCOMPARE(lines.size(), 18);
        for (int empty : {2, 7, 12, 17}) QVERIFY(lines[empty - 1].isEmpty());
        QCOMPARE(lines[0], QString("Bedienungsanleitung"));
        QCOMPARE(lines[12], QString("Art"));
        QVERIFY(lines[2].startsWith("- Über den Button \"neu\""));
        // Its spelling is part of it.
        for (const char* kept : {"Sicherungsjop", "entfernden", "einträge", "angezeit",
                                 "zusätzsich", "Butten", "den den Dateien"}) {
            QVERIFY2(form.Memo1->toPlainText().contains(QString::fromUtf8(kept)), kept);
        }
        QVERIFY(lines[17].endsWith("*.tmp, *.~*, 12?3.txt usw."));
        QVERIFY(form.Memo1->isReadOnly());
    }

    void designedPlaceAndControls() {
        TForm2 form;
        QCOMPARE(form.windowTitle(), QString("Hilfe"));
        QCOMPARE(form.pos(), QPoint(192, 114));
        QCOMPARE(form.size(), QSize(870, 303));
        QCOMPARE(form.Memo1->geometry(), QRect(8, 8, 849, 257));
        QCOMPARE(form.BitBtn1->geometry(), QRect(776, 232, 75, 25));
        QCOMPARE(form.BitBtn1->text(), QString("OK"));
        QVERIFY(form.BitBtn1->isDefault());
        QWidget* next = form.BitBtn1->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        QCOMPARE(next, form.Memo1);

        form.resize(1000, 500);
        QCOMPARE(form.Memo1->geometry(), QRect(8, 8, 849, 257));
        QCOMPARE(form.BitBtn1->geometry(), QRect(776, 232, 75, 25));
    }

    void secondShowingFindsSizePlaceAndScrollAsLeft() {
        Dialogs dialogs;
        TForm2 form;
        form.Memo1->setFixedHeight(40);  // small enough to scroll
        int scrolled = 0;
        QTimer::singleShot(0, [&] {
            form.move(300, 200);
            form.resize(700, 250);
            form.Memo1->verticalScrollBar()->setValue(form.Memo1->verticalScrollBar()->maximum());
            scrolled = form.Memo1->verticalScrollBar()->value();
            form.BitBtn1->click();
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
            scroll = form.Memo1->verticalScrollBar()->value();
            QTest::keyClick(form.BitBtn1, Qt::Key_Return);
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
