#include "ui/PassRunner.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <iterator>

#include "engine/MorvexError.h"
#include "engine/Workspace.h"
#include "engine/pass/CopyOut.h"
#include "ui/Dialogs.h"
#include "ui/FileNameText.h"
#include "ui/FolderChooser.h"
#include "ui/PathLabel.h"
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
                                         morvex::ResultKind::Different,
                                         morvex::ResultKind::Contents};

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

PassRunner::~PassRunner() {
    pass_.reset();
}

// The request is read from the workspace here, on the window's thread: the pass gets its
// own copy of the folders and masks, and the workspace stays the window's alone.
void PassRunner::run(const morvex::PassOptions& options,
                     std::optional<morvex::settings::JobDrive> drive) {
    const morvex::PassKind kind = options.kind;
    morvex::PassRequest request = workspace_.passRequest(options);
    pass_ = std::make_unique<morvex::BackgroundPass>(std::move(request), [this] {
        QMetaObject::invokeMethod(this, &PassRunner::takeNews, Qt::QueuedConnection);
    });
    kind_ = kind;
    drive_ = std::move(drive);
    stopped_ = false;
    verifying_.reset();
    started_ = std::chrono::steady_clock::now();
    counts_ = {};
    failures_.clear();
    controls_.summaryLine->clear();
    emit passStarted(kind);
}

void PassRunner::stop() {
    if (pass_) pass_->stop();
}

void PassRunner::closeWindowAfterPass() {
    closeAfterPass_ = true;
    stop();
}

void PassRunner::takeNews() {
    if (!pass_) return;
    morvex::BackgroundPass::News news = pass_->take();
    takeResults(news);
    if (news.progress) progress_ = *news.progress;
    if (news.status) {
        controls_.statusLabel->setText(QString::fromUtf8(morvex::statusText(*news.status)));
        stopped_ = *news.status == morvex::PassStatus::Stopped;
    }
    counts_ = news.counts;
    versions_ = news.versions;
    if (news.verifying) verifying_ = news.verifying;
    if (verifying_ && !news.ended) return showVerifying(*verifying_);
    showProgressAndResults();
    if (news.ended) return finish(news.error);
    controls_.summaryLine->setText(QString::fromStdString(morvex::passCountsText(kind_, counts_)));
    controls_.walkedFolder->setPath(shownName(news.folder));
}

// The walk is over; the bar shows the share of the copies read back, and the summary how
// many of how many.
void PassRunner::showVerifying(const morvex::BackgroundPass::Verifying& verifying) {
    progress_ =
        verifying.copies == 0 ? 0 : static_cast<int>(verifying.verified * 100 / verifying.copies);
    showProgressAndResults();
    controls_.summaryLine->setText(
        QString::fromStdString(morvex::passCountsText(kind_, counts_) + "; " +
                               morvex::verifyingText(verifying.verified, verifying.copies)));
    controls_.walkedFolder->setPath({});
}

void PassRunner::takeResults(morvex::BackgroundPass::News& news) {
    if (news.cleared) clearResults();
    for (std::size_t i = 0; i < news.rows.count(); ++i) {
        const morvex::ResultRow row = news.rows.row(i);
        results_.add(row.kind, row.folder, row.name);
    }
    failures_.insert(failures_.end(), std::make_move_iterator(news.failures.begin()),
                     std::make_move_iterator(news.failures.end()));
}

// The listings are read again and the failures shown only once the pass's thread is gone;
// a close asked for meanwhile comes after, as the person's next step.
void PassRunner::finish(const std::exception_ptr& error) {
    pass_->wait();
    pass_.reset();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started_);
    // After an error the counts stand without a time: the pass did not run to an end.
    std::string summary = error ? morvex::passCountsText(kind_, counts_)
                                : morvex::passSummaryText(kind_, counts_, took, versions_);
    if (verifying_) summary += "; " + morvex::verifiedText(verifying_->verified);
    controls_.summaryLine->setText(QString::fromStdString(summary));
    controls_.walkedFolder->setPath({});
    emit passEnded();
    dialogs_.guard(&window_, [this, &error] {
        if (error) std::rethrow_exception(error);
        workspace_.reread();
    });
    emit windowStale();
    if (!error) recordBackup();
    showFailures(failures_);
    if (closeAfterPass_) {
        closeAfterPass_ = false;
        QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
    }
}

// A backup of a stored job notes its drive, end and counts for the next pass to hold its
// target against.
void PassRunner::recordBackup() {
    if (kind_ != morvex::PassKind::Backup || !drive_) return;
    const auto end = stopped_            ? morvex::settings::BackupEnd::Stopped
                     : failures_.empty() ? morvex::settings::BackupEnd::Done
                                         : morvex::settings::BackupEnd::Failures;
    if (const auto failed = drive_->recordBackup(end, counts_))
        dialogs_.showError(&window_, QString::fromStdString(*failed));
    drive_.reset();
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

void PassRunner::clearResults() {
    results_.clear();
    gridRows_->clear();
    resultPaths_->clear();
}
