#pragma once
// What morvex keeps of each stored job beside morvex.ini, whose fixed format has no room for
// it: its last backup (the drive its target lay on, when the backup ended, how, and what it
// did), the job's own options, and a scheduled backup that went wrong until the window has
// named it. It lives in "morvexstand.txt", one line for each of these, fields split by tabs.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What a job's passes are asked beyond the job's folders.
struct JobOptions {
    bool verify = false;                  // every copy read back from the disk and compared
    std::optional<int> keepVersionsDays;  // how long replaced files are kept; none: the default
    friend bool operator==(const JobOptions&, const JobOptions&) = default;
};

// How a scheduled backup went wrong.
enum class ScheduledEnd { Failures, Refused, NotStarted };

struct ScheduledTrouble {
    std::int64_t at = 0;  // seconds since 1970
    ScheduledEnd end = ScheduledEnd::Failures;
    std::string what;  // the first failures, or why it was refused or did not start
    friend bool operator==(const ScheduledTrouble&, const ScheduledTrouble&) = default;
};

class JobStates {
public:
    // The jobs in `text`; a line that does not read as one is left out and counted in
    // `unreadable`.
    static JobStates parse(std::string_view text, std::size_t& unreadable);
    std::string text() const;

    const LastBackup* find(const std::string& job) const;
    void set(const std::string& job, LastBackup backup);

    // The defaults for a job that has none of its own.
    JobOptions options(const std::string& job) const;
    void setOptions(const std::string& job, JobOptions options);

    const ScheduledTrouble* trouble(const std::string& job) const;
    void setTrouble(const std::string& job, std::optional<ScheduledTrouble> trouble);
    // The jobs with a scheduled backup that went wrong, by name.
    std::vector<std::string> troubledJobs() const;

private:
    struct JobState {
        std::optional<LastBackup> last;
        JobOptions options;
        std::optional<ScheduledTrouble> trouble;
    };
    bool readLine(std::string_view line);

    std::map<std::string, JobState> jobs_;
};

// Now, as the records keep times: seconds since 1970.
std::int64_t secondsNow();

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

// Reads the file again, makes `change` and writes it: another morvex may have changed
// another job's record since it was last read. A file that could not be read is left as it
// is, with the records of the other jobs. Returns why it was not written.
std::optional<std::string> changeJobStates(const std::function<void(JobStates&)>& change);

}  // namespace morvex::settings
