#pragma once
// The job store: the backup jobs in ten numbered slots of morvex.ini, the current job, the
// main window's bounds and the results grid's column widths. Every call reads or writes
// the file at that moment; nothing is kept in memory between calls. A slot outside 0 to 9
// raises std::out_of_range.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/ProfileFile.h"

namespace morvex::settings {

inline constexpr int kJobSlotCount = 10;  // slots 0 to 9; the job commands never fill slot 0

struct JobFolders {
    std::string source;  // "Quelle"
    std::string target;  // "Ziel"
    // A stored folder text too long to be read whole: what was read names another folder
    // (maybe the target's parent), so no pass may use it.
    bool sourceCut = false;
    bool targetCut = false;
};

// Raises "Der Ordner <folder> kann nicht unverändert gespeichert werden" for a folder text
// that would not read back as it is (see readsBackWhole): a job must never come back
// naming another folder.
void requireStorableFolder(const std::string& folder);

struct WindowBounds {
    std::int32_t top = 0, left = 0, height = 0, width = 0;
};

struct ColumnWidths {
    std::int32_t art = 39, path = 261, name = 127;
};

class JobStore {
public:
    explicit JobStore(ProfileFile file);

    // Raises when morvex.ini exists but can't be read (ProfileFile::requireReadable): the
    // job list would otherwise look empty.
    void requireReadable() const { file_.requireReadable(); }

    // The slot's name; empty when the slot is free.
    std::string readJobName(int slot) const;
    std::vector<std::string> jobNames() const;
    std::optional<int> findJobSlot(const std::string& name) const;
    // `preferred` when it is a free slot from 1 to 9, else the lowest free one of them; none
    // when all nine hold a job.
    std::optional<int> findFreeJobSlot(int preferred) const;
    JobFolders readJobFolders(int slot) const;
    // Both write nothing and raise as requireStorableFolder does when a folder would not
    // read back whole.
    void writeJob(int slot, const std::string& name, const std::string& source,
                  const std::string& target);
    void writeJobFolders(int slot, const std::string& source, const std::string& target);
    void deleteJob(int slot);

    std::string readCurrentJobName() const;
    void writeCurrentJobName(const std::string& name);

    WindowBounds readWindowBounds() const;
    void writeWindowBounds(const WindowBounds& bounds);

    ColumnWidths readColumnWidths() const;
    void writeColumnWidths(const ColumnWidths& widths);

private:
    ProfileFile file_;
};

// The job store of morvex.ini in the settings folder.
JobStore settingsJobStore();

}  // namespace morvex::settings
