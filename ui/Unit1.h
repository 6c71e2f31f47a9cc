#pragma once
// TForm1: the main window. It holds the engine's folder views, listings and results, shows
// them, and hosts the handlers, which call the engine. The controls keep their form names;
// Unit1Layout.cpp places them.

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "engine/Workspace.h"
#include "engine/pass/PassListener.h"
#include "engine/pass/PassState.h"
#include "engine/pass/PassSummary.h"
#include "engine/pass/Passes.h"
#include "ui/FileVersion.h"

class AnchoredPanel;
class Dialogs;
class FolderViewBox;
class FolderViewModel;
class LinkLabel;
class ListingModel;
class PathField;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QTableView;
class ResultPathsModel;
class ResultsGridModel;
class SplitterBar;
class TForm2;
class TForm3;
class TPathDialog;

namespace morvex::settings {
class JobStore;
}

// The main window's designed size, also its smallest.
inline constexpr int kForm1Width = 722;
inline constexpr int kForm1Height = 405;

class TForm1 : public QWidget, private morvex::PassListener {
    Q_OBJECT
public:
    // Builds the controls and runs FormCreate; an error there is shown and ends FormCreate.
    explicit TForm1(Dialogs& dialogs);
    ~TForm1() override;

    // The help and exceptions windows, created after this one.
    void setWindows(TForm2& help, TForm3& exceptions);

    morvex::Workspace& workspace() { return workspace_; }
    const morvex::PassState& passState() const { return passState_; }

    // The job list's text as bytes: the stored name when it shows a listed entry.
    std::string jobListText() const;
    void setJobListText(const std::string& name);
    // Sorts a name into the job list; the job list's text stays as it was.
    void addJobName(const std::string& name);

    // Folder area
    QWidget* Panel3;
    QWidget* Panel8;
    QLabel* Label5;
    FolderViewBox* DirectoryListBox1;
    QLabel* Label6;
    FolderViewBox* DirectoryListBox2;
    QListView* ListBox2;
    QListView* FileListBox2;
    QProgressBar* ProgressBar1;
    SplitterBar* Splitter1;
    // Results area and control panel
    QWidget* Panel1;
    QTableView* StringGrid1;
    QListView* ListBox1;
    AnchoredPanel* Panel2;
    QLabel* Label1;
    QLabel* Label4;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* ComboBox1;
    PathField* Edit1;
    PathField* Edit2;
    QPushButton* Button1;
    QPushButton* Button7;
    QPushButton* Button6;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QCheckBox* CheckBox1;
    LinkLabel* Label7;
    QPushButton* BitBtn1;
    QPushButton* Button9;
    QPushButton* Button8;
    QPushButton* Button5;
    TPathDialog* PathDialog1;

    void FormCreate();
    void FormClose();
    void ComboBox1Change();
    void Edit1Change();
    void Edit2Change();
    void Edit1DblClick();
    void Edit2DblClick();
    void Button1Click();
    void Button7Click();
    void Button6Click();
    void Button4Click();
    void FileListBox1Change();
    void CheckBox1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button8Click();
    void BitBtn1Click();
    void Button9Click();
    void Label7Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createModels();
    void createFolderArea();
    void createResultsArea();
    void createControlPanel();
    void setFocusOrder();
    void connectHandlers();
    // Connects `signal` of `sender` to `handler` through the error boundary.
    template <class Sender, class Signal>
    void on(Sender* sender, Signal signal, void (TForm1::*handler)());
    void runHandler(void (TForm1::*handler)());

    // How a folder view stands to its field, for the check before a pass.
    struct ViewFollow {
        bool onField = false;  // the view shows the folder its field names
        bool byHand = false;   // the user picked the view's folder since the field changed
        bool cut = false;  // the field holds a job's folder text cut on reading; the view stayed
    };
    // A double-click or Enter on a folder view's line.
    void moveByHand(morvex::FolderView& view, const FolderViewModel& lines, int row,
                    ViewFollow& follow);
    static void followField(morvex::FolderView& view, const std::string& text, ViewFollow& follow);
    void applyBounds(const morvex::settings::JobStore& store);

    static morvex::settings::JobStore openJobStore();
    // The job commands' helpers (Unit1Jobs.cpp).
    bool chooseNewJob();
    void chooseFolderFor(PathField& field, const char* title);
    // The user chose this field's folder: its view counts as picked by hand.
    void takeChosenFolder(PathField& field, const std::string& folder);
    int freeJobSlot(const morvex::settings::JobStore& store) const;
    std::optional<int> currentJobSlot(const morvex::settings::JobStore& store) const;
    void setStatus(const QString& text);

    // The pass driver behind Button2Click and Button3Click (Unit1Passes.cpp).
    void runPass(morvex::PassKind kind);
    void requireOneJobOnTheViews() const;
    // The result files "kopieren" copies: every row while the grid is shown, else the
    // selected lines of the path list.
    std::vector<std::string> resultFilesToCopy() const;
    // One error box listing what a pass or "kopieren" could not do; nothing when all went.
    void showFailures(const morvex::FailureList& failures);
    void showEverything();
    void statusChanged(morvex::PassStatus status) override;
    void progressChanged(int position) override;
    void resultsCleared() override;
    void breathe() override;

    Dialogs& dialogs_;
    morvex::Workspace workspace_;
    morvex::PassState passState_;
    morvex::Passes passes_;
    FileVersion fileVersion_;
    TForm2* helpWindow_ = nullptr;
    TForm3* exceptionsWindow_ = nullptr;
    FolderViewModel* sourceLines_;
    FolderViewModel* targetLines_;
    ListingModel* filteredEntries_;
    ListingModel* targetEntries_;
    ResultsGridModel* gridRows_;
    ResultPathsModel* resultPaths_;
    ViewFollow source_;
    ViewFollow target_;
    // True from the start of a job selection until it ran to its end. An error in between
    // (a malformed mask met while the source listing refills, say) can leave the source of
    // one job beside the target of another, each view on its own field.
    bool selectionUnfinished_ = false;
    bool shownBefore_ = false;
    // The job list's text as the selection last saw it: typing runs the selection only when
    // the completed text differs.
    QString jobTextSeen_;
    // A pass lets the window paint; a close asked for meanwhile waits for its end, as
    // clicks do.
    bool passRunning_ = false;
    int progress_ = 0;
    bool closeAfterPass_ = false;
};
