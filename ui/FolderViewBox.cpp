#include "ui/FolderViewBox.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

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

FolderViewModel::FolderViewModel(morvex::FolderView& view, QObject* parent)
    : QAbstractListModel(parent),
      view_(view),
      // Looked up once: the icon theme answers each lookup from the disk.
      openIcon_(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon)),
      closedIcon_(QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon)) {
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &FolderViewModel::refresh);
    view_.listing().subscribe([this] {
        if (!refreshTimer_.isActive()) refreshTimer_.start();
    });
}

int FolderViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant FolderViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto& line = lines_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            return QFile::decodeName(QByteArray::fromStdString(line.text));
        case Qt::DecorationRole:
            return line.kind == morvex::DisplayLine::Kind::Subfolder ? closedIcon_ : openIcon_;
        case LevelRole:
            return levels_[index.row()];
        default:
            return {};
    }
}

void FolderViewModel::refresh() {
    refreshTimer_.stop();
    beginResetModel();
    lines_ = view_.displayLines();
    levels_.clear();
    currentRow_ = -1;
    int depth = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const bool sub = lines_[i].kind == morvex::DisplayLine::Kind::Subfolder;
        if (lines_[i].kind == morvex::DisplayLine::Kind::Current) currentRow_ = static_cast<int>(i);
        levels_.push_back(sub ? depth : static_cast<int>(i));
        if (!sub) depth = static_cast<int>(i) + 1;
    }
    endResetModel();
}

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
