#include "ui/FolderViewBox.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int kIndent = 8;

// Draws each line indented by its depth, as a folder tree shows it.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->rect.adjust(index.data(FolderViewModel::LevelRole).toInt() * kIndent, 0, 0, 0);
    }
};

}  // namespace

FolderViewModel::FolderViewModel(morvex::FolderView& view, QObject* parent)
    : QAbstractListModel(parent), view_(view) {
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
            return QApplication::style()->standardIcon(
                line.kind == morvex::DisplayLine::Kind::Subfolder ? QStyle::SP_DirClosedIcon
                                                                  : QStyle::SP_DirOpenIcon);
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
    setItemDelegate(new IndentDelegate(this));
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
    const QModelIndex current = model_->index(model_->currentRow());
    setCurrentIndex(current);
    scrollTo(current);
}
