#include "ui/HelpWindow.h"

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

constexpr int kGuideTop = 8;
constexpr int kGuideHeight = 257;
constexpr int kButtonTop = 232;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent), guideText_(new QPlainTextEdit(this)), okButton_(new QPushButton(this)) {
    setObjectName("helpWindow");
    setWindowTitle("Hilfe");
    // Its designed place on the screen, wherever the main window stands.
    move(192, 114);
    resize(870, 303);
    showGuide();
    placeOkButton();
    setTabOrder(okButton_, guideText_);
    okButton_->setFocus();
}

void HelpWindow::showGuide() {
    guideText_->setObjectName("guideText");
    guideText_->setGeometry(8, kGuideTop, 849, kGuideHeight);
    guideText_->setReadOnly(true);
    guideText_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    guideText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    guideText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text is taller than its box at the interface font; a scroll bar reaches its end.
    // It stops above the OK button, which lies on the box's lower right corner.
    guideText_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* belowScrollBar = new QWidget;
    belowScrollBar->setFixedHeight(kGuideHeight - (kButtonTop - kGuideTop));
    guideText_->addScrollBarWidget(belowScrollBar, Qt::AlignBottom);
    guideText_->setPlainText(QString::fromUtf8(kHelpText));
}

void HelpWindow::placeOkButton() {
    okButton_->setObjectName("okButton");
    okButton_->setGeometry(776, kButtonTop, 75, 25);
    okButton_->setText("OK");
    okButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    okButton_->setDefault(true);
    okButton_->raise();
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
}
