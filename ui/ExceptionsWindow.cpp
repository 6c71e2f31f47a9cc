/*
 * Lets the user edit a list of masks that belongs to the caller, through a list view and four
 * buttons. The button commands change the list through the model, so that the view follows; the
 * file is touched only when the window is created and when it closes. The beenden button, Esc and
 * the window's own close button all arrive in closeEvent, which saves first and lets the dialog
 * hide only if the event is still accepted.
 */
#include "ui/ExceptionsWindow.h"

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
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(kItemHeight);
        return size;
    }
};

QPushButton* makeButton(const char* name, const char* caption, int top, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setGeometry(136, top, 75, 25);
    // No button of this window is a default button: Enter must not click one.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ExceptionsWindow::ExceptionsWindow(QWidget* parent, Dialogs& dialogs,
                                   morvex::ExceptionList& exceptions, std::string filePath)
    : QDialog(parent),
      dialogs_(dialogs),
      exceptions_(exceptions),
      filePath_(std::move(filePath)),
      model_(new ExceptionListModel(exceptions, this)) {
    setObjectName("exceptionsWindow");
    createControls();
    // Runs after createControls, so the view is already attached when the masks arrive. When the
    // file can't be loaded, the exception comes before assign is called, and the list stays as the
    // caller passed it.
    dialogs_.guard(this, [this] { loadMasks(); });
}

void ExceptionsWindow::createControls() {
    setWindowTitle(QString::fromUtf8("Außnahmen"));
    QFont smallFont = font();
    smallFont.setPointSize(8);
    setFont(smallFont);
    move(556, 178);
    resize(225, 450);

    maskList_ = new QListView(this);
    maskList_->setObjectName("maskList");
    maskList_->setGeometry(8, 8, 121, 401);
    maskList_->setModel(model_);
    maskList_->setItemDelegate(new FixedHeightDelegate(maskList_));
    maskList_->setSelectionMode(QAbstractItemView::SingleSelection);
    maskList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    maskList_->setUniformItemSizes(true);

    auto* newButton = makeButton("newMaskButton", "Neu", 16, this);
    auto* changeButton = makeButton("changeMaskButton", "ändern", 48, this);
    auto* deleteButton = makeButton("deleteMaskButton", "löschen", 80, this);
    auto* closeButton = makeButton("closeButton", "beenden", 384, this);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(newButton, &QPushButton::clicked, this, &ExceptionsWindow::addMask);
    connect(changeButton, &QPushButton::clicked, this, &ExceptionsWindow::changeMask);
    connect(deleteButton, &QPushButton::clicked, this, &ExceptionsWindow::deleteMask);

    setTabOrder(closeButton, maskList_);
    setTabOrder(maskList_, newButton);
    setTabOrder(newButton, changeButton);
    setTabOrder(changeButton, deleteButton);
    closeButton->setFocus();
}

void ExceptionsWindow::loadMasks() {
    model_->assign(morvex::loadExceptions(filePath_));
}

void ExceptionsWindow::saveOnClose(QCloseEvent* event) {
    // A true result from guard is taken as saved, and the event stays accepted as it came. After a
    // failure only the answer yes leaves it so; ignoring the event keeps the window open.
    if (dialogs_.guard(this, [this] { morvex::saveExceptions(filePath_, exceptions_); })) return;
    if (!dialogs_.askYesNo(this, QString::fromUtf8(kCloseAnywayQuestion))) event->ignore();
}

void ExceptionsWindow::addMask() {
    model_->append(dialogs_.prompt(kPromptCaption, kPromptLabel, kNewMaskDefault));
}

void ExceptionsWindow::changeMask() {
    const auto row = selectedRow();
    if (!row) return;
    // The row serves as the index into the list itself, so the model's rows must keep the list's
    // order.
    const std::string current = exceptions_[static_cast<std::size_t>(*row)];
    model_->replace(*row, dialogs_.prompt(kPromptCaption, kPromptLabel, current));
}

void ExceptionsWindow::deleteMask() {
    const auto row = selectedRow();
    if (!row) return;
    model_->remove(*row);
    // Drops the current line along with the selection, so pressing löschen again does nothing
    // until the user picks another line.
    maskList_->selectionModel()->clear();
}

void ExceptionsWindow::closeEvent(QCloseEvent* event) {
    saveOnClose(event);
    // QDialog::closeEvent rejects the dialog, which hides it, so it must not run for an ignored
    // event.
    if (event->isAccepted()) QDialog::closeEvent(event);
}

void ExceptionsWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes as "beenden" does, through the save: a dialog's own Esc would hide the
    // window without writing the file.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// SingleSelection allows one selected line at most, so the first index is the whole selection;
// without one, changeMask and deleteMask do nothing.
std::optional<int> ExceptionsWindow::selectedRow() const {
    const QModelIndexList selected = maskList_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return std::nullopt;
    return selected.first().row();
}
