/*
 * Joins the engine's workspace to four controls of the main window. Each control gets a model that
 * reads the workspace when asked, and a line chosen in a folder view travels back out as a signal
 * with the folder's path. The models hold references into the workspace, so it has to outlive this
 * object.
 */
#include "ui/WorkspaceDisplay.h"

#include <QListView>

#include "engine/Workspace.h"
#include "ui/FolderViewBox.h"
#include "ui/FolderViewModel.h"
#include "ui/ListingModel.h"

WorkspaceDisplay::WorkspaceDisplay(const FolderControls& controls, morvex::Workspace& workspace)
    : sourceLines_(new FolderViewModel(workspace.sourceView(), this)),
      targetLines_(new FolderViewModel(workspace.targetView(), this)),
      filteredEntries_(new ListingModel(
          [&filtered = workspace.filtered()] {
              // The model gets its own copy of the entries. Their read error comes from the source
              // listing, as the filtered listing is drawn from it.
              return std::vector<std::string>(filtered.entries());
          },
          [&source = workspace.sourceListing()] { return source.readError(); }, this)),
      targetEntries_(new ListingModel(
          [&target = workspace.targetListing()] {
              return std::vector<std::string>(target.entries());
          },
          [&target = workspace.targetListing()] { return target.readError(); }, this)) {
    controls.sourceFolders->setFolderModel(sourceLines_);
    controls.targetFolders->setFolderModel(targetLines_);
    // Both listings tell their models of a change, so these refill without a call to refresh.
    workspace.filtered().subscribe(filteredEntries_->refillNotice());
    workspace.targetListing().subscribe(targetEntries_->refillNotice());
    controls.sourceListing->setModel(filteredEntries_);
    controls.targetListing->setModel(targetEntries_);
    // A copy of the line's folder: the handler may re-read the lines while it runs.
    connect(controls.sourceFolders, &FolderViewBox::lineChosen, this, [this](int row) {
        const std::string folder = sourceLines_->folderAt(row);
        emit sourceFolderChosen(folder);
    });
    connect(controls.targetFolders, &FolderViewBox::lineChosen, this, [this](int row) {
        const std::string folder = targetLines_->folderAt(row);
        emit targetFolderChosen(folder);
    });
}

void WorkspaceDisplay::refresh() {
    sourceLines_->refresh();
    targetLines_->refresh();
    filteredEntries_->refresh();
    targetEntries_->refresh();
}
