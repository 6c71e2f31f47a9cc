/*
 * Lets the user edit the list of exception masks in a small window and keeps it in a file. The
 * constructor builds the controls first and then loads the file through FormCreate, so an error
 * can be shown over a finished window. The buttons change the list through the model only; nothing
 * is written until the window closes. Every close passes through closeEvent to FormClose, which
 * saves and may veto the close.
 */
#include "ui/Unit3.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "engine/filter/ExceptionsFile.h"
#include "ui/Dialogs.h"
#include "ui/ExceptionListModel.h"

namespace {

constexpr int kItemHeight = 13;
const char* const kPromptCaption = "Eingabe";
const char* const kPromptLabel = "Maske";
const char* const kNewMaskDefault = "*.*";
const char* const kCloseAnywayQuestion =
    "Die Ausnahmen wurden nicht gespeichert. Fenster trotzdem schließen?";

// Rows of the fixed height the window was laid out for, whatever the font asks for.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the width the base class works out and replaces only the height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(kItemHeight);
        return size;
    }
};

// The column starts at 136, just right of the list, which ends at 129.
QPushButton* makeButton(const char* caption, int top, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(136, top, 75, 25);
    // No button of this window is a default button: Enter must not click one.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TForm3::TForm3(QWidget* parent, Dialogs& dialogs, morvex::ExceptionList& exceptions,
               std::string filePath)
    : QDialog(parent),
      dialogs_(dialogs),
      exceptions_(exceptions),
      filePath_(std::move(filePath)),
      model_(new ExceptionListModel(exceptions, this)) {
    setObjectName("Form3");
    createControls();
    // The guard catches what loading throws, so a bad file does not make the constructor fail.
    dialogs_.guard(this, [this] { FormCreate(); });
}

void TForm3::createControls() {
    setWindowTitle(QString::fromUtf8("Außnahmen"));
    QFont smallFont = font();
    smallFont.setPointSize(8);
    setFont(smallFont);
    move(556, 178);
    resize(225, 450);

    ListBox1 = new QListView(this);
    ListBox1->setGeometry(8, 8, 121, 401);
    ListBox1->setModel(model_);
    // A view does not own its delegate, so the list is made its parent to have it deleted.
    ListBox1->setItemDelegate(new FixedHeightDelegate(ListBox1));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row and reuse the size, which holds because the delegate gives
    // each row the same height.
    ListBox1->setUniformItemSizes(true);

    Button2 = makeButton("Neu", 16, this);
    Button3 = makeButton("ändern", 48, this);
    Button4 = makeButton("löschen", 80, this);
    Button1 = makeButton("beenden", 384, this);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);

    // The pairs form one chain, from "beenden" over the list to the three editing buttons, so each
    // call builds on the one before.
    setTabOrder(Button1, ListBox1);
    setTabOrder(ListBox1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    Button1->setFocus();
}

void TForm3::FormCreate() {
    // The file is read before assign is called: when reading throws, the list stays as it was.
    model_->assign(morvex::loadExceptions(filePath_));
}

void TForm3::FormClose(QCloseEvent* event) {
    // A successful save leaves the event accepted. After a failed one the user decides, and a "no"
    // ignores the event, which keeps the window open.
    if (dialogs_.guard(this, [this] { morvex::saveExceptions(filePath_, exceptions_); })) return;
    if (!dialogs_.askYesNo(this, QString::fromUtf8(kCloseAnywayQuestion))) event->ignore();
}

void TForm3::Button1Click() {
    close();
}

void TForm3::Button2Click() {
    model_->append(dialogs_.prompt(kPromptCaption, kPromptLabel, kNewMaskDefault));
}

void TForm3::Button3Click() {
    const auto row = selectedRow();
    if (!row) return;
    // A copy, so the text offered in the prompt does not hang on the entry that replace changes.
    const std::string current = exceptions_[static_cast<std::size_t>(*row)];
    model_->replace(*row, dialogs_.prompt(kPromptCaption, kPromptLabel, current));
}

void TForm3::Button4Click() {
    const auto row = selectedRow();
    if (!row) return;
    model_->remove(*row);
    // Leaves no row selected, so a second click on "löschen" removes nothing until the user picks
    // a line.
    ListBox1->selectionModel()->clear();
}

void TForm3::closeEvent(QCloseEvent* event) {
    FormClose(event);
    // The base class hides the dialog and ends its modal run, so it must not see an event that
    // FormClose ignored.
    if (event->isAccepted()) QDialog::closeEvent(event);
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    // No button is a cancel button, so Esc does not close the window (which would also
    // bypass the save).
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

std::optional<int> TForm3::selectedRow() const {
    const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
    // Without a selection the callers return before any prompt or change.
    if (selected.isEmpty()) return std::nullopt;
    return selected.first().row();
}
