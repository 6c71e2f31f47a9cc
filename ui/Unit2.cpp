/*
 * Builds the help window: a read-only memo with the German guide and an OK button laid over its
 * lower right corner. The constructor does nearly all the work, with fixed pixel positions and no
 * layout, so resizing the window leaves both controls where they are. Memo and button share the
 * constants below, from which the gap under the scroll bar is worked out. Clicking OK closes the
 * window and hands back no result.
 */
#include "ui/Unit2.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Kept exactly as the program has always shown it, spelling included.
constexpr char kHelpText[] =
    "Bedienungsanleitung\n"
    "\n"
    "- Über den Button \"neu\" kann man das Quell- und das Zielverzeichnis und den Namen für "
    "den Sicherungsjop festlegen.\n"
    "- Durch einen Doppelklick auf das Eingabefeld für Quelle und Ziel kann das jeweilige "
    "Verzeichnis ausgewählt werden. Mit dem Button \"ändern\" speichert man die Änderungen.\n"
    "- Den in der Kombobox ausgewählten Sicherungsjob kann man mit dem Button \"löschen\" "
    "jederzeit wieder entfernden.\n"
    "maximal kann man 9 einträge speichern.\n"
    "\n"
    "Beim betätigen des Button \"prüfen\" erfolgte der Vergleich aller Dateien von der Quelle "
    "den den Dateien in Ziel. Im rechten Fenster erfolgt die Anzeige neuer oder neuerer "
    "Dateien.\n"
    "Mit dem Button \"sichern\" erfolgt die Prüfung und Sicherung der infrage kommenden "
    "Dateien. Im rechten Fenster werden die gesicherten Dateien angezeigt.\n"
    "Dateien die im rechten Fenster angezeit werden können mit dem Button \"kopieren\" in ein "
    "Verzeichnis ihrer Wahl zusätzsich kopiert werden.\n"
    "Über den Butten \"auswahl/alle\" legen sie fest ob alle Dateien oder des rechten Fensters "
    "kopiert werden sollen oder ob sie eine Auswahl treffen wollen.\n"
    "\n"
    "Art\n"
    "neu - Datei ist noch nicht im Sicherungsverzeichnis\n"
    "neuer - Datei im Sicherungsverzeichnis ist veraltet\n"
    "anders - Datei im Sicherungsverzeichnis ist neuer (nur beim prüfen)\n"
    "\n"
    "Mit der Funktion \"Ausnahmen\" können sie bestimmte Dateien ignorieren. *.tmp, *.~*, "
    "12?3.txt usw.";

// The memo spans 8 to 265 and the button, 25 high, 232 to 257: they overlap on purpose, and a
// change to one of the three values also changes the gap under the scroll bar.
constexpr int kMemoTop = 8;
constexpr int kMemoHeight = 257;
constexpr int kButtonTop = 232;

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent), Memo1(new QPlainTextEdit(this)), BitBtn1(new QPushButton(this)) {
    setObjectName("Form2");
    setWindowTitle("Hilfe");
    // Its designed place on the screen, wherever the main window stands.
    move(192, 114);
    resize(870, 303);

    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(8, kMemoTop, 849, kMemoHeight);
    Memo1->setReadOnly(true);
    // Has to follow setReadOnly, which sets the interaction flags itself and would overwrite
    // these.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text is taller than the memo at the interface font; a scroll bar reaches its end.
    // It stops above the OK button, which lies on the memo's lower right corner.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Needs no parent here: addScrollBarWidget hands it to the memo, which then owns it.
    auto* belowScrollBar = new QWidget;
    // 257 - (232 - 8) = 33 pixels at the memo's foot, so the scroll bar ends level with the
    // button's top edge.
    belowScrollBar->setFixedHeight(kMemoHeight - (kButtonTop - kMemoTop));
    Memo1->addScrollBarWidget(belowScrollBar, Qt::AlignBottom);
    Memo1->setPlainText(QString::fromUtf8(kHelpText));

    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(776, kButtonTop, 75, 25);
    BitBtn1->setText("OK");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true);
    // The two are siblings that overlap, so the button must be the upper one to be seen and
    // clicked.
    BitBtn1->raise();
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);

    setTabOrder(BitBtn1, Memo1);
    // Without this the memo could take the first key presses; Enter is meant to reach OK at once.
    BitBtn1->setFocus();
}

void TForm2::BitBtn1Click() {
    close();
}
