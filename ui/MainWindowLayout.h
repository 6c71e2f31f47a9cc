#pragma once
// The main window's controls: which there are, where they stand, how they follow a resize
// and the order the keyboard focus takes through them. Places and sizes are the window's
// designed pixels.

class AnchoredPanel;
class FolderViewBox;
class LinkLabel;
class PathField;
class PathLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QTableView;
class QWidget;

// The main window's designed size, also its smallest.
inline constexpr int kMainWindowWidth = 722;
inline constexpr int kMainWindowHeight = 405;

// The folder views and the listings of their folders.
struct FolderControls {
    FolderViewBox* sourceFolders;
    FolderViewBox* targetFolders;
    QListView* sourceListing;  // the source folder's entries that no exception mask excludes
    QListView* targetListing;
};

// The job list and the two fields that name the current job's folders.
struct JobControls {
    QComboBox* jobList;
    PathField* sourceField;
    PathField* targetField;
};

// What shows a pass running and its results.
struct PassControls {
    QProgressBar* progressBar;
    // Under the results: the status, what the last or running pass found, and the folder a
    // running pass walks.
    QLabel* statusLabel;
    QLabel* summaryLine;
    PathLabel* walkedFolder;
    QTableView* resultsGrid;
    QListView* resultPaths;
    QPushButton* resultsViewButton;
};

struct MainWindowControls {
    FolderControls folders;
    JobControls jobs;
    PassControls passes;
    QPushButton* newJobButton;
    QPushButton* changeJobButton;
    QPushButton* deleteJobButton;
    QPushButton* backupButton;
    QPushButton* checkButton;
    QPushButton* copyButton;
    QCheckBox* excludeExceptionsBox;
    QCheckBox* verifyCopiesBox;     // the selected job's backups read each copy back
    QCheckBox* compareContentsBox;  // "prüfen" also reads files whose times are equal
    QPushButton* helpButton;
    QPushButton* exceptionsButton;
    QPushButton* quitButton;
    LinkLabel* webLink;
};

// Creates the controls inside `window`, each with its member's name as object name, lays
// them out at the designed size and sets the focus order.
MainWindowControls layOutMainWindow(QWidget& window);
