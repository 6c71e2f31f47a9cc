// The main window's side of the passes: starting one from "sichern" or "prüfen", showing
// its status, progress and results while it runs, and copying its result files out.

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QTableView>
#include <algorithm>

#include "engine/MorvexError.h"
#include "engine/pass/CopyOut.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/FolderViewBox.h"
#include "ui/ListingModel.h"
#include "ui/PathDialog.h"
#include "ui/ResultModels.h"
#include "ui/Unit1.h"

namespace {

// More lines would not fit on a screen; the rest is counted.
constexpr std::size_t kFailuresShown = 20;

std::string failureText(const morvex::FailureList& failures) {
    std::string text = "Nicht alles konnte bearbeitet werden:";
    for (std::size_t i = 0; i < failures.size() && i < kFailuresShown; ++i) {
        text += "\n" + failures[i].path + ": " + failures[i].reason;
    }
    if (failures.size() > kFailuresShown) {
        text += "\n... und " + std::to_string(failures.size() - kFailuresShown) + " weitere";
    }
    return text;
}

std::string notOnItsField(const char* side, const std::string& folder, bool cut) {
    if (cut) return std::string("Das ") + side + " des Jobs wurde beim Lesen gekürzt";
    if (folder.empty()) return std::string("Kein ") + side + " angegeben";
    return std::string("Das ") + side + " " + folder + " kann nicht geöffnet werden";
}

}  // namespace

void TForm1::Button2Click() {
    runPass(morvex::PassKind::Backup);
}

void TForm1::Button3Click() {
    runPass(morvex::PassKind::Check);
}

void TForm1::runPass(morvex::PassKind kind) {
    requireOneJobOnTheViews();
    // On every way out, also after an error, the screen shows where the pass left things.
    // A close asked for during the pass comes after the handler, as a waiting click would.
    struct Finish {
        TForm1& form;
        ~Finish() {
            form.passRunning_ = false;
            form.showEverything();
            if (form.closeAfterPass_) {
                form.closeAfterPass_ = false;
                QMetaObject::invokeMethod(&form, &QWidget::close, Qt::QueuedConnection);
            }
        }
    } finish{*this};
    passRunning_ = true;
    const morvex::PassSummary summary = passes_.run(kind);
    if (!summary.failures.empty()) showEverything();
    showFailures(summary.failures);
}

void TForm1::showFailures(const morvex::FailureList& failures) {
    if (failures.empty()) return;
    dialogs_.showError(this, QString::fromStdString(morvex::errorBoxText(failureText(failures))));
}

// The chooser runs as its last use left it: title and start folder are those of that use.
void TForm1::Button4Click() {
    if (!PathDialog1->ChooseFolder()) return;
    const std::string folder = PathDialog1->Directory();
    if (folder.empty()) return;
    showFailures(morvex::copyOut(resultFilesToCopy(), folder));
}

std::vector<std::string> TForm1::resultFilesToCopy() const {
    std::vector<std::string> files;
    if (!StringGrid1->isHidden()) {
        for (std::size_t row = 0; row < passState_.results.count(); ++row)
            files.push_back(passState_.results.path(row));
        return files;
    }
    QModelIndexList selected = ListBox1->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& line : selected)
        files.push_back(line.data(ResultPathsModel::PathRole).toByteArray().toStdString());
    return files;
}

// A view that did not follow its field (the job's folder is missing or can't be entered)
// still shows another folder, maybe another job's: a backup from there would copy into the
// wrong target. A view moved by hand counts as following. Each view on its own field is not
// enough after a job selection that an error ended halfway: the source may then be the new
// job's and the target the old one's.
void TForm1::requireOneJobOnTheViews() const {
    if (!source_.onField && !source_.byHand)
        throw morvex::MorvexError(notOnItsField("Quellverzeichnis", Edit1->path(), source_.cut));
    if (!target_.onField && !target_.byHand)
        throw morvex::MorvexError(notOnItsField("Zielverzeichnis", Edit2->path(), target_.cut));
    if (selectionUnfinished_ && !(source_.byHand && target_.byHand))
        throw morvex::MorvexError(
            "Die Auswahl des Auftrags wurde nicht beendet, Quelle und Ziel gehören vielleicht "
            "zu verschiedenen Aufträgen. Bitte den Auftrag noch einmal auswählen");
}

void TForm1::showEverything() {
    ProgressBar1->setValue(progress_);
    gridRows_->sync();
    resultPaths_->sync();
    sourceLines_->refresh();
    targetLines_->refresh();
    filteredEntries_->refresh();
    targetEntries_->refresh();
}

void TForm1::statusChanged(morvex::PassStatus status) {
    setStatus(QString::fromUtf8(morvex::statusText(status)));
    Label4->repaint();
}

// The bar repaints at once on every visible step; during a pass it takes the position when
// the window breathes, or its repaints would cost more than the pass itself.
void TForm1::progressChanged(int position) {
    progress_ = position;
    if (!passRunning_) ProgressBar1->setValue(progress_);
}

void TForm1::resultsCleared() {
    gridRows_->clear();
    resultPaths_->clear();
}

void TForm1::breathe() {
    ProgressBar1->setValue(progress_);
    gridRows_->sync();
    resultPaths_->sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::setStatus(const QString& text) {
    Label4->setText(text);
    Panel2->arrangeAll();
}
