// The job commands of the main window: creating, changing, deleting and selecting a job,
// and the source and target fields that steer the folder views.

#include <QCollator>
#include <QComboBox>
#include <QLocale>
#include <QSignalBlocker>

#include "engine/MorvexError.h"
#include "engine/platform/Paths.h"
#include "settings/JobStore.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/PathDialog.h"
#include "ui/Unit1.h"

using morvex::settings::JobStore;

namespace {

// Every job takes one of the slots 1 to 9.
constexpr int kMostJobs = 9;

}  // namespace

std::string TForm1::jobListText() const {
    const int listed = ComboBox1->findText(ComboBox1->currentText());
    if (listed >= 0) return ComboBox1->itemData(listed).toByteArray().toStdString();
    return ComboBox1->currentText().toUtf8().toStdString();
}

void TForm1::setJobListText(const std::string& name) {
    const int listed = ComboBox1->findData(QByteArray::fromStdString(name));
    ComboBox1->setCurrentIndex(listed);
    ComboBox1->setEditText(QString::fromUtf8(name));
    jobTextSeen_ = ComboBox1->currentText();
}

// Sorted as a German reader looks names up: Ärger beside Anton, not after Zeitung.
void TForm1::addJobName(const std::string& name) {
    const QString shown = QString::fromUtf8(name);
    const QCollator german(QLocale(QLocale::German, QLocale::Germany));
    int at = 0;
    while (at < ComboBox1->count() && german.compare(ComboBox1->itemText(at), shown) <= 0) {
        ++at;
    }
    const QString text = ComboBox1->currentText();
    ComboBox1->insertItem(at, shown, QByteArray::fromStdString(name));
    ComboBox1->setEditText(text);
}

void TForm1::ComboBox1Change() {
    jobTextSeen_ = ComboBox1->currentText();
    const JobStore store = openJobStore();
    // A text that names no stored job (a name half typed, say) leaves the fields and the
    // views where they are.
    const auto slot = currentJobSlot(store);
    if (!slot) return;
    const auto folders = store.ReadJobFolders(*slot);
    selectionUnfinished_ = true;
    {
        const QSignalBlocker quiet(Edit1);
        Edit1->setPath(folders.source);
    }
    // A folder text cut on reading names another folder, maybe the target's parent: its
    // view stays, and no pass starts until the field or the view is set anew.
    if (folders.sourceCut) {
        source_ = {.cut = true};
    } else {
        Edit1Change();
    }
    {
        const QSignalBlocker quiet(Edit2);
        Edit2->setPath(folders.target);
    }
    if (folders.targetCut) {
        target_ = {.cut = true};
    } else {
        Edit2Change();
    }
    selectionUnfinished_ = false;
}

void TForm1::Edit1Change() {
    followField(workspace_.sourceView(), Edit1->path(), source_);
}

void TForm1::Edit2Change() {
    followField(workspace_.targetView(), Edit2->path(), target_);
}

void TForm1::followField(morvex::FolderView& view, const std::string& text, ViewFollow& follow) {
    follow = {};
    const std::string before = view.directory();
    try {
        follow.onField = view.setDirectory(text);
    } catch (...) {
        // The view may have moved before the listing's rebuild failed; what counts is the
        // folder it shows.
        follow.onField =
            !text.empty() && view.directory() == morvex::platform::normaliseFolder(text, before);
        throw;
    }
}

// Every command that needs the current job's slot finds it by the job list's exact text; a
// text that no slot holds (typed, completed in another letter case, a name stored as it
// does not read back, a remembered job since deleted) leaves that command with nothing to
// do, so it can never read or overwrite another job.
std::optional<int> TForm1::currentJobSlot(const JobStore& store) const {
    return store.FindJobSlot(jobListText());
}

void TForm1::Edit1DblClick() {
    chooseFolderFor(*Edit1, "Quelle");
}

void TForm1::Edit2DblClick() {
    chooseFolderFor(*Edit2, "Ziel");
}

void TForm1::chooseFolderFor(PathField& field, const char* title) {
    PathDialog1->setTitle(title);
    PathDialog1->setDirectory(field.path());
    if (PathDialog1->ChooseFolder()) takeChosenFolder(field, PathDialog1->Directory());
}

void TForm1::takeChosenFolder(PathField& field, const std::string& folder) {
    field.setPath(folder);
    ViewFollow& follow = &field == Edit1 ? source_ : target_;
    follow.byHand = follow.onField;
}

void TForm1::Button1Click() {
    if (ComboBox1->count() >= kMostJobs) return;
    if (chooseNewJob()) return;
    // Given up on: the fields no longer name a job. The views stay, since they ignore an
    // empty text.
    Edit1->setPath("");
    Edit2->setPath("");
}

// Asks for the source, the target and the name, and stores the job; false as soon as the
// user gives one of them up.
bool TForm1::chooseNewJob() {
    PathDialog1->setTitle("Quelle");
    if (!PathDialog1->ChooseFolder()) return false;
    takeChosenFolder(*Edit1, PathDialog1->Directory());
    PathDialog1->setTitle("Ziel");
    if (!PathDialog1->ChooseFolder()) return false;
    takeChosenFolder(*Edit2, PathDialog1->Directory());
    // Refused before the name joins the list, so that no job is listed that was not stored.
    morvex::settings::requireStorableFolder(Edit1->path());
    morvex::settings::requireStorableFolder(Edit2->path());
    const std::string name = dialogs_.prompt("Eingabe", "Name", "");
    if (name.empty()) return false;
    JobStore store = openJobStore();
    const int slot = freeJobSlot(store);
    addJobName(name);
    setJobListText(name);
    store.WriteJob(slot, name, Edit1->path(), Edit2->path());
    return true;
}

// The slot after the listed jobs, unless a hand edit or another running copy has filled it
// meanwhile: a new job never goes over a stored one.
int TForm1::freeJobSlot(const JobStore& store) const {
    const auto slot = store.FindFreeJobSlot(ComboBox1->count() + 1);
    if (!slot) throw morvex::MorvexError("Alle Plätze für Aufträge sind belegt");
    return *slot;
}

void TForm1::Button7Click() {
    if (jobListText().empty()) return;
    // Stored back, a cut text would read whole and the job would then name its cut folder.
    if (source_.cut || target_.cut) {
        throw morvex::MorvexError(std::string("Das ") +
                                  (source_.cut ? "Quellverzeichnis" : "Zielverzeichnis") +
                                  " des Jobs wurde beim Lesen gekürzt");
    }
    JobStore store = openJobStore();
    if (const auto slot = currentJobSlot(store))
        store.WriteJobFolders(*slot, Edit1->path(), Edit2->path());
}

void TForm1::Button6Click() {
    const std::string name = jobListText();
    if (name.empty()) return;
    JobStore store = openJobStore();
    const auto slot = currentJobSlot(store);
    if (!slot) return;
    store.DeleteJob(*slot);
    ComboBox1->removeItem(ComboBox1->findData(QByteArray::fromStdString(name)));
    setJobListText("");
}
