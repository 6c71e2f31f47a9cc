#include "ui/FolderViewBox.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "ui/FolderViewModel.h"

namespace {

constexpr int kIndent = 8;

// Draws each line indented by its depth, as a folder tree shows it.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->rect.adjust(indent(index), 0, 0, 0);
    }

    // Every line is as wide as the widest, indent included, so that a long name scrolls
    // instead of being cut short, while the view still asks one line for its size.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int besideText =
            size.width() - option.fontMetrics.horizontalAdvance(index.data().toString());
        size.setWidth(std::max(size.width() + indent(index), besideText + widestLine_));
        return size;
    }

public:
    // Measures the lines again after the model took new ones.
    void measure(const QAbstractItemModel& lines, const QFontMetrics& metrics) {
        widestLine_ = 0;
        for (int row = 0; row < lines.rowCount(); ++row) {
            const QModelIndex index = lines.index(row, 0);
            widestLine_ = std::max(
                widestLine_, indent(index) + metrics.horizontalAdvance(index.data().toString()));
        }
    }

private:
    static int indent(const QModelIndex& index) {
        return index.data(FolderViewModel::LevelRole).toInt() * kIndent;
    }

    int widestLine_ = 0;
};

}  // namespace

FolderViewBox::FolderViewBox(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setItemDelegate(delegate_ = new IndentDelegate(this));
    connect(this, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { emit lineChosen(index.row()); });
}

void FolderViewBox::setFolderModel(FolderViewModel* model) {
    model_ = model;
    setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &FolderViewBox::selectCurrent);
}

void FolderViewBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit lineChosen(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

void FolderViewBox::selectCurrent() {
    static_cast<IndentDelegate*>(delegate_)->measure(*model_, fontMetrics());
    const QModelIndex current = model_->index(model_->currentRow());
    setCurrentIndex(current);
    scrollTo(current);
}
