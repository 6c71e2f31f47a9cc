#include "ui/HelpWindow.h"

#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The guide as the program has always shown it, spelling included; the lines on comparing
// contents and verifying copies came with those commands, and after the guide, where a
// backup keeps the files it replaces.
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
    "Ist \"Inhalte\" angekreuzt, liest \"prüfen\" auch die Dateien gleicher Zeit auf beiden "
    "Seiten und zeigt die mit verschiedenem Inhalt als \"inhalt\".\n"
    "Mit dem Button \"sichern\" erfolgt die Prüfung und Sicherung der infrage kommenden "
    "Dateien. Im rechten Fenster werden die gesicherten Dateien angezeigt.\n"
    "Ist \"Kopien überprüfen\" angekreuzt, liest \"sichern\" danach jede Kopie von der Platte "
    "zurück und vergleicht sie mit ihrer Quelle; eine abweichende Kopie wird als \"Überprüfung "
    "fehlgeschlagen\" gemeldet und beim nächsten Sichern neu kopiert. Die Einstellung gehört "
    "zum gewählten Sicherungsjob und bleibt für ihn gespeichert.\n"
    "Dateien die im rechten Fenster angezeit werden können mit dem Button \"kopieren\" in ein "
    "Verzeichnis ihrer Wahl zusätzsich kopiert werden.\n"
    "Über den Butten \"auswahl/alle\" legen sie fest ob alle Dateien oder des rechten Fensters "
    "kopiert werden sollen oder ob sie eine Auswahl treffen wollen.\n"
    "\n"
    "Art\n"
    "neu - Datei ist noch nicht im Sicherungsverzeichnis\n"
    "neuer - Datei im Sicherungsverzeichnis ist veraltet\n"
    "anders - Datei im Sicherungsverzeichnis ist neuer (nur beim prüfen)\n"
    "inhalt - gleiche Zeit, aber anderer Inhalt (nur beim prüfen mit \"Inhalte\")\n"
    "\n"
    "Mit der Funktion \"Ausnahmen\" können sie bestimmte Dateien ignorieren. *.tmp, *.~*, "
    "12?3.txt usw.\n"
    "\n"
    "Ersetzte Dateien: Bevor \"sichern\" eine Datei im Ziel durch eine neuere ersetzt, legt es "
    "die alte im Ziel unter .morvex-versionen ab, in einem Ordner mit Datum und Uhrzeit der "
    "Sicherung (z. B. \"2026-03-29 14.05.09\") und dort unter ihrem Pfad. Sie bleibt 30 Tage "
    "und wird dann von einer späteren Sicherung entfernt.\n"
    // Short lines last: the OK button lies on the box's lower right corner.
    "Für einen Job legt morvex-cli options --job NAME --keep-versions TAGE die Tage fest;\n"
    "0 bewahrt nichts auf.\n"
    "Um eine Datei zurückzuholen, kopieren sie sie von dort zurück in die Quelle.";

constexpr QRect kGuidePlace{8, 8, 849, 257};
constexpr QRect kButtonPlace{776, 232, 75, 25};
constexpr QSize kWindowSize{870, 303};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent), guideText_(new QTextEdit(this)), okButton_(new QPushButton(this)) {
    setObjectName("helpWindow");
    setWindowTitle("Hilfe");
    // Its designed place on the screen, wherever the main window stands.
    move(192, 114);
    resize(kWindowSize);
    showGuide();
    placeOkButton();
    fitGuide();
    setTabOrder(okButton_, guideText_);
    okButton_->setFocus();
}

void HelpWindow::showGuide() {
    guideText_->setObjectName("guideText");
    guideText_->setGeometry(kGuidePlace);
    guideText_->setReadOnly(true);
    guideText_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    guideText_->setLineWrapMode(QTextEdit::WidgetWidth);
    guideText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Should the box's own layout need more room than fitGuide measured, a scroll bar
    // reaches the text's end. It stops above the OK button, which lies on the box's lower
    // right corner.
    guideText_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* belowScrollBar = new QWidget;
    belowScrollBar->setFixedHeight(kGuidePlace.bottom() + 1 - kButtonPlace.top());
    guideText_->addScrollBarWidget(belowScrollBar, Qt::AlignBottom);
    guideText_->setPlainText(QString::fromUtf8(kHelpText));
}

void HelpWindow::placeOkButton() {
    okButton_->setObjectName("okButton");
    okButton_->setGeometry(kButtonPlace);
    okButton_->setText("OK");
    okButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    okButton_->setDefault(true);
    okButton_->raise();
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
}

// At the interface font the guide runs a line longer than its designed box, and a box that
// cut its last line in half would look broken: the box grows until every line shows whole,
// the OK button staying on its lower right corner. The window grows only where the box would
// otherwise reach its bottom edge.
void HelpWindow::fitGuide() {
    const std::unique_ptr<QTextDocument> measured(guideText_->document()->clone());
    measured->setDefaultFont(guideText_->font());
    const int frame = guideText_->frameWidth();
    measured->setTextWidth(kGuidePlace.width() - 2 * frame);
    const int needed = static_cast<int>(std::ceil(measured->size().height())) + 2 * frame;
    const int growth = std::max(0, needed - kGuidePlace.height());
    guideText_->setGeometry(kGuidePlace.adjusted(0, 0, 0, growth));
    okButton_->setGeometry(kButtonPlace.translated(0, growth));
    const int margin = kGuidePlace.top();
    resize(kWindowSize.width(),
           std::max(kWindowSize.height(), guideText_->geometry().bottom() + 1 + margin));
}
