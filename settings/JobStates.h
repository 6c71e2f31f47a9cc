#pragma once
// What morvex remembers of each stored job's last backup: the drive its target lay on, when
// the backup ended, how, and what it did. It lives in "morvexstand.txt" beside morvex.ini,
// whose fixed format has no room for it, one line a job, fields split by tabs.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/pass/PassCounts.h"

namespace morvex::settings {

enum class BackupEnd { Done, Failures, Stopped };

struct LastBackup {
    std::string driveId;       // platform::Drive::id
    std::string driveShown;    // platform::Drive::shown
    std::int64_t endedAt = 0;  // seconds since 1970
    BackupEnd end = BackupEnd::Done;
    PassCounts counts;
    friend bool operator==(const LastBackup&, const LastBackup&) = default;
};

class JobStates {
public:
    // The jobs in `text`; a line that does not read as one is left out and counted in
    // `unreadable`.
    static JobStates parse(std::string_view text, std::size_t& unreadable);
    std::string text() const;

    const LastBackup* find(const std::string& job) const;
    void set(const std::string& job, LastBackup backup);

private:
    std::map<std::string, LastBackup> jobs_;
};

// The state file of the settings folder. One that can't be read or holds lines that don't
// parse says why in `problem` and counts as no record for what it lost: it never keeps a
// job from running.
struct JobStatesRead {
    JobStates states;
    std::optional<std::string> problem;
    // False when the file exists but could not be read: written anew, it would lose the
    // records of the other jobs.
    bool read = true;
};
JobStatesRead readJobStates();

// Writes the file in one step. Returns why it could not.
std::optional<std::string> writeJobStates(const JobStates& states);

}  // namespace morvex::settings
