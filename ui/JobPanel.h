#pragma once
// The backup jobs on the main window: the job list, the source and target fields, the job
// commands on the job store, and the two folder views following the fields. It knows
// whether both views stand on one job's folders, which a pass asks before it starts.

#include <QString>
#include <optional>
#include <string>

#include "ui/MainWindowLayout.h"

class Dialogs;
class FolderChooser;

namespace morvex {
class FolderView;
class Workspace;
namespace settings {
class JobStore;
}
}  // namespace morvex

class JobPanel {
public:
    enum class Side { Source, Target };

    // The commands raise their errors for the caller to show.
    JobPanel(const JobControls& controls, morvex::Workspace& workspace, Dialogs& dialogs,
             FolderChooser& chooser);

    // Lists the stored jobs and selects the current one.
    void loadJobs(const morvex::settings::JobStore& store);

    // The job list's text as bytes: the stored name when it shows a listed entry.
    std::string jobListText() const;
    void setJobListText(const std::string& name);
    // Sorts a name into the job list; the job list's text stays as it was.
    void addJobName(const std::string& name);
    // Whether typing left the job list on a text the last selection did not see.
    bool jobTextChanged() const;

    // The job commands.
    void selectJob();
    void newJob();
    void changeJob();
    void deleteJob();
    void chooseSourceFolder();
    void chooseTargetFolder();
    // A field changed: its view moves to the field's folder.
    void followSourceField();
    void followTargetField();
    // The user moved a view to `folder` in the view itself.
    void moveViewByHand(Side side, const std::string& folder);

    // Raises the German reason when the views may not stand on the folders of one job.
    void requireOneJobOnTheViews() const;
    // The stored job a pass works for: the job list names it, and the target view stands on
    // its stored target folder as the field names it. A target picked by hand is no job's.
    std::optional<std::string> jobOfThePass() const;

private:
    // How a folder view stands to its field.
    struct ViewFollow {
        bool onField = false;  // the view shows the folder its field names
        bool byHand = false;   // the user picked the view's folder since the field changed
        bool cut = false;  // the field holds a job's folder text cut on reading; the view stayed
    };

    morvex::FolderView& view(Side side) const;
    ViewFollow& follow(Side side);
    PathField& field(Side side) const;
    void followField(Side side);
    void showJobFolder(Side side, const std::string& folder, bool cut);
    bool chooseNewJob();
    // Raises the German reason when this side's field may not be stored as the job's folder.
    void requireFolderToStore(Side side);
    void chooseFolderFor(Side side, const char* title);
    // The user chose this side's folder: its view counts as picked by hand.
    void takeChosenFolder(Side side, const std::string& folder);
    int freeJobSlot(const morvex::settings::JobStore& store) const;
    std::optional<int> currentJobSlot(const morvex::settings::JobStore& store) const;

    JobControls controls_;
    morvex::Workspace& workspace_;
    Dialogs& dialogs_;
    FolderChooser& chooser_;
    ViewFollow source_;
    ViewFollow target_;
    // True from the start of a job selection until it ran to its end. An error in between
    // (a malformed mask met while the source listing refills, say) can leave the source of
    // one job beside the target of another, each view on its own field.
    bool selectionUnfinished_ = false;
    // The job list's text as the selection last saw it: typing runs the selection only when
    // the completed text differs.
    QString jobTextSeen_;
};
