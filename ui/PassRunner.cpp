#include "ui/PassRunner.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

#include "engine/MorvexError.h"
#include "engine/Workspace.h"
#include "engine/pass/CopyOut.h"
#include "engine/pass/Passes.h"
#include "ui/AnchoredPanel.h"
#include "ui/Dialogs.h"
#include "ui/FolderChooser.h"
#include "ui/ResultPathsModel.h"
#include "ui/ResultsGridModel.h"
#include "words/PassWords.h"

namespace {

// More lines would not fit on a screen; the rest is counted.
constexpr std::size_t kFailuresShown = 20;

std::string failureText(const morvex::FailureList& failures) {
    std::string text = "Nicht alles konnte bearbeitet werden:";
    for (std::size_t i = 0; i < failures.size() && i < kFailuresShown; ++i) {
        text += "\n" + failures[i].path + ": " + morvex::failureReason(failures[i]);
    }
    if (failures.size() > kFailuresShown) {
        text += "\n... und " + std::to_string(failures.size() - kFailuresShown) + " weitere";
    }
    return text;
}

// Every kind a result row can show.
constexpr morvex::ResultKind kKinds[] = {morvex::ResultKind::New, morvex::ResultKind::Newer,
                                         morvex::ResultKind::Different};

// The width a cell of `grid` needs to show `text` whole, its grid line included.
int cellWidth(const QTableView& grid, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    const QSize size =
        grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &grid);
    return size.width() + (grid.showGrid() ? 1 : 0);
}

}  // namespace

PassRunner::PassRunner(const PassControls& controls, morvex::Workspace& workspace, Dialogs& dialogs,
                       FolderChooser& chooser, QWidget& window)
    : controls_(controls),
      dialogs_(dialogs),
      chooser_(chooser),
      window_(window),
      workspace_(workspace),
      gridRows_(new ResultsGridModel(results_, this)),
      resultPaths_(new ResultPathsModel(results_, this)) {
    controls_.resultsGrid->setModel(gridRows_);
    controls_.resultPaths->setModel(resultPaths_);
}

void PassRunner::runBackup() {
    run(morvex::PassKind::Backup);
}

void PassRunner::runCheck() {
    run(morvex::PassKind::Check);
}

void PassRunner::run(morvex::PassKind kind) {
    // On every way out, also after an error, the screen shows where the pass left things.
    struct Finish {
        PassRunner& runner;
        ~Finish() { runner.finish(); }
    } finish{*this};
    running_ = true;
    morvex::PassOptions options;
    options.kind = kind;
    const morvex::PassSummary summary = morvex::Passes::run(workspace_.passRequest(options), *this);
    workspace_.reread();
    if (!summary.failures.empty()) emit windowStale();
    showFailures(summary.failures);
}

// A close asked for during the pass comes after the handler, as a waiting click would.
void PassRunner::finish() {
    running_ = false;
    emit windowStale();
    if (closeAfterPass_) {
        closeAfterPass_ = false;
        QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
    }
}

void PassRunner::showFailures(const morvex::FailureList& failures) {
    if (failures.empty()) return;
    dialogs_.showError(&window_,
                       QString::fromStdString(morvex::errorBoxText(failureText(failures))));
}

// The chooser runs as its last use left it: title and start folder are those of that use.
void PassRunner::copyResults() {
    if (!chooser_.choose()) return;
    const std::string folder = chooser_.folder();
    if (folder.empty()) return;
    showFailures(morvex::copyOut(resultFilesToCopy(), folder));
}

std::vector<std::string> PassRunner::resultFilesToCopy() const {
    std::vector<std::string> files;
    if (!controls_.resultsGrid->isHidden()) {
        for (std::size_t row = 0; row < results_.count(); ++row)
            files.push_back(results_.path(row));
        return files;
    }
    QModelIndexList selected = controls_.resultPaths->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& line : selected)
        files.push_back(line.data(ResultPathsModel::PathRole).toByteArray().toStdString());
    return files;
}

void PassRunner::toggleResultsView() {
    const bool gridShown = controls_.resultsGrid->isHidden();
    controls_.resultsGrid->setVisible(gridShown);
    controls_.resultPaths->setVisible(!gridShown);
    controls_.resultsViewButton->setText(gridShown ? "auswahl" : "alle");
}

void PassRunner::showGridHeader() {
    gridRows_->setHeader({"Art", "Path", "Name"});
}

morvex::settings::ColumnWidths PassRunner::columnWidths() const {
    const QTableView& grid = *controls_.resultsGrid;
    return {grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2)};
}

// A kind column narrower than its widest text is widened: the designed width, which every
// morvex.ini holds once the window has been closed, cuts "anders" at the interface font. A
// wider stored width stays.
void PassRunner::setColumnWidths(const morvex::settings::ColumnWidths& widths) {
    controls_.resultsGrid->setColumnWidth(0, std::max(widths.art, kindColumnWidth()));
    controls_.resultsGrid->setColumnWidth(1, widths.path);
    controls_.resultsGrid->setColumnWidth(2, widths.name);
}

int PassRunner::kindColumnWidth() const {
    int width = 0;
    for (const morvex::ResultKind kind : kKinds) {
        width = std::max(
            width, cellWidth(*controls_.resultsGrid, QString::fromUtf8(morvex::kindText(kind))));
    }
    return width;
}

void PassRunner::showProgressAndResults() {
    controls_.progressBar->setValue(progress_);
    gridRows_->sync();
    resultPaths_->sync();
}

void PassRunner::statusChanged(morvex::PassStatus status) {
    controls_.statusLabel->setText(QString::fromUtf8(morvex::statusText(status)));
    controls_.controlPanel->arrangeAll();
    controls_.statusLabel->repaint();
}

// The bar repaints at once on every visible step; during a pass it takes the position when
// the window refreshes, or its repaints would cost more than the pass itself.
void PassRunner::progressChanged(int position) {
    progress_ = position;
    if (!running_) controls_.progressBar->setValue(progress_);
}

void PassRunner::resultsCleared() {
    results_.clear();
    gridRows_->clear();
    resultPaths_->clear();
}

void PassRunner::resultAdded(const morvex::ResultRow& row) {
    results_.add(row.kind, row.folder, row.name);
}

// A pass gives the window no other chance to paint before it ends.
void PassRunner::refresh() {
    showProgressAndResults();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
