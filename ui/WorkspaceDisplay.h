#pragma once
// The workspace on screen: the lines of the two folder views and the entries of the
// filtered source listing and of the target listing, each in its control.

#include <QObject>
#include <string>

#include "ui/MainWindowLayout.h"

class FolderViewModel;
class ListingModel;

namespace morvex {
class Workspace;
}

class WorkspaceDisplay : public QObject {
    Q_OBJECT
public:
    WorkspaceDisplay(const FolderControls& controls, morvex::Workspace& workspace);

    // Reads the views and listings now.
    void refresh();

signals:
    // A double-click or Enter on a line of a folder view: the folder it stands for.
    void sourceFolderChosen(const std::string& folder);
    void targetFolderChosen(const std::string& folder);

private:
    FolderViewModel* sourceLines_;
    FolderViewModel* targetLines_;
    ListingModel* filteredEntries_;
    ListingModel* targetEntries_;
};
