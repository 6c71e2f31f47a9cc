// The help window: its fixed text and a word on kept versions after it, its designed place,
// and a modal showing that leaves it as the user left it.

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "FindControl.h"
#include "UiTest.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindow.h"

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void textIsTheGuideAsWritten() {
        HelpWindow help;
        const QStringList lines = control<QTextEdit>(help, "guideText")->toPlainText().split('\n');
        QCOMPARE(lines.size(), 26);
        for (int empty : {2, 7, 14, 20, 22}) QVERIFY(lines[empty - 1].isEmpty());
        QCOMPARE(lines[0], QString("Bedienungsanleitung"));
        QCOMPARE(lines[14], QString("Art"));
        // The pass options beside the buttons they change, and the kind a check by contents
        // adds at the end of the kinds.
        QVERIFY(lines[8].startsWith("Ist \"Inhalte\" angekreuzt, liest \"prüfen\""));
        QVERIFY(lines[10].startsWith("Ist \"Kopien überprüfen\" angekreuzt, liest \"sichern\""));
        QVERIFY(lines[10].contains("\"Überprüfung fehlgeschlagen\""));
        QVERIFY(lines[18].startsWith("inhalt - "));
        QVERIFY(lines[2].startsWith("- Über den Button \"neu\""));
        // Its spelling is part of it.
        for (const char* kept : {"Sicherungsjop", "entfernden", "einträge", "angezeit",
                                 "zusätzsich", "Butten", "den den Dateien"}) {
            QVERIFY2(control<QTextEdit>(help, "guideText")
                         ->toPlainText()
                         .contains(QString::fromUtf8(kept)),
                     kept);
        }
        QVERIFY(lines[20].endsWith("*.tmp, *.~*, 12?3.txt usw."));
        // After the guide, an empty line and where replaced files go, how long they stay and
        // how to get one back.
        QVERIFY(lines[22].startsWith("Ersetzte Dateien: "));
        const QString versions = lines.mid(22).join('\n');
        for (const char* told :
             {".morvex-versionen", "30 Tage", "--keep-versions", "zurückzuholen"}) {
            QVERIFY2(versions.contains(QString::fromUtf8(told)), told);
        }
        QVERIFY(control<QTextEdit>(help, "guideText")->isReadOnly());
    }

    // The guide's box grows from its designed height only as far as its text needs, the OK
    // button staying on its lower right corner.
    void designedPlaceAndControls() {
        HelpWindow help;
        QCOMPARE(help.windowTitle(), QString("Hilfe"));
        QCOMPARE(help.pos(), QPoint(192, 114));
        const QRect guide = control<QTextEdit>(help, "guideText")->geometry();
        const int growth = guide.height() - 257;
        QVERIFY(growth >= 0);
        QCOMPARE(guide, QRect(8, 8, 849, 257 + growth));
        QCOMPARE(control<QPushButton>(help, "okButton")->geometry(),
                 QRect(776, 232 + growth, 75, 25));
        QCOMPARE(help.size(), QSize(870, std::max(303, guide.bottom() + 1 + 8)));
        QCOMPARE(control<QPushButton>(help, "okButton")->text(), QString("OK"));
        QVERIFY(control<QPushButton>(help, "okButton")->isDefault());
        QWidget* next = control<QPushButton>(help, "okButton")->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
        QCOMPARE(next, control<QTextEdit>(help, "guideText"));

        help.resize(1000, 500);
        QCOMPARE(control<QTextEdit>(help, "guideText")->geometry(), guide);
        QCOMPARE(control<QPushButton>(help, "okButton")->geometry(),
                 QRect(776, 232 + growth, 75, 25));
    }

    // Shown at its designed size, the guide shows every line whole without scrolling, and
    // the OK button covers none of it; a line less of height would cut the last one.
    void everyLineIsWholeAtTheFirstShowing() {
        HelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        auto* guide = control<QTextEdit>(help, "guideText");
        QCOMPARE(guide->verticalScrollBar()->maximum(), 0);
        QTextCursor end(guide->document());
        end.movePosition(QTextCursor::End);
        const QRect lastLine = guide->cursorRect(end);
        QVERIFY(lastLine.top() >= 0);
        QVERIFY2(lastLine.bottom() < guide->viewport()->height(),
                 qPrintable(QString("last line ends at %1 in a box %2 high")
                                .arg(lastLine.bottom())
                                .arg(guide->viewport()->height())));
        const QRect button = control<QPushButton>(help, "okButton")->geometry();
        for (QTextBlock block = guide->document()->begin(); block.isValid(); block = block.next()) {
            QTextCursor line(block);
            line.movePosition(QTextCursor::EndOfBlock);
            const QRect onWindow(guide->viewport()->mapTo(&help, guide->cursorRect(line).topLeft()),
                                 guide->cursorRect(line).size());
            QVERIFY2(!onWindow.intersects(button), qPrintable(block.text()));
        }
        guide->setFixedHeight(guide->height() - guide->fontMetrics().height());
        QVERIFY(guide->verticalScrollBar()->maximum() > 0);
    }

    void secondShowingFindsSizePlaceAndScrollAsLeft() {
        Dialogs dialogs;
        HelpWindow help;
        control<QTextEdit>(help, "guideText")->setFixedHeight(40);  // small enough to scroll
        int scrolled = 0;
        QTimer::singleShot(0, [&] {
            help.move(300, 200);
            help.resize(700, 250);
            control<QTextEdit>(help, "guideText")
                ->verticalScrollBar()
                ->setValue(control<QTextEdit>(help, "guideText")->verticalScrollBar()->maximum());
            scrolled = control<QTextEdit>(help, "guideText")->verticalScrollBar()->value();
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
            scroll = control<QTextEdit>(help, "guideText")->verticalScrollBar()->value();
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
