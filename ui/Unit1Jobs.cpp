// The job commands of the main window: creating, changing, deleting and selecting a job,
// and the source and target fields that steer the folder views.

#include <QComboBox>
#include <QSignalBlocker>

#include "engine/MorvexError.h"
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

void TForm1::addJobName(const std::string& name) {
    const QString shown = QString::fromUtf8(name);
    int at = 0;
    while (at < ComboBox1->count() &&
           QString::compare(ComboBox1->itemText(at), shown, Qt::CaseInsensitive) <= 0) {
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
    {
        const QSignalBlocker quiet(Edit1);
        Edit1->setPath(folders.source);
    }
    // A folder text cut on reading names another folder, maybe the target's parent: its
    // view stays, and no pass starts until the field or the view is set anew.
    if (folders.sourceCut) {
        sourceFollows_ = false;
        sourceCut_ = true;
    } else {
        Edit1Change();
    }
    {
        const QSignalBlocker quiet(Edit2);
        Edit2->setPath(folders.target);
    }
    if (folders.targetCut) {
        targetFollows_ = false;
        targetCut_ = true;
    } else {
        Edit2Change();
    }
}

void TForm1::Edit1Change() {
    sourceCut_ = false;
    sourceFollows_ = workspace_.sourceView().setDirectory(Edit1->path());
}

void TForm1::Edit2Change() {
    targetCut_ = false;
    targetFollows_ = workspace_.targetView().setDirectory(Edit2->path());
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
    if (PathDialog1->ChooseFolder()) field.setPath(PathDialog1->Directory());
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
    Edit1->setPath(PathDialog1->Directory());
    PathDialog1->setTitle("Ziel");
    if (!PathDialog1->ChooseFolder()) return false;
    Edit2->setPath(PathDialog1->Directory());
    // Refused before the name joins the list, so that no job is listed that was not stored.
    morvex::settings::requireStorableFolder(Edit1->path());
    morvex::settings::requireStorableFolder(Edit2->path());
    const std::string name = dialogs_.prompt("Eingabe", "Name", "");
    if (name.empty()) return false;
    addJobName(name);
    setJobListText(name);
    openJobStore().WriteJob(ComboBox1->count(), name, Edit1->path(), Edit2->path());
    return true;
}

void TForm1::Button7Click() {
    if (jobListText().empty()) return;
    // Stored back, a cut text would read whole and the job would then name its cut folder.
    if (sourceCut_ || targetCut_) {
        throw morvex::MorvexError(std::string("Das ") +
                                  (sourceCut_ ? "Quellverzeichnis" : "Zielverzeichnis") +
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
