/*
 * Finds out from the unit files alone which jobs have a daily timer and whether their backups have
 * stopped. readUserScheduledJobs picks the folder, readScheduledJobs turns each fitting timer file
 * into a ScheduledJob, and isOverdue weighs such an entry against the job's last backup. Job names
 * pass through escapeUnitNamePart and back through unescapeUnitNamePart, so the two must change
 * together.
 */
#include "settings/TimerFiles.h"

#include <algorithm>

#include "engine/MorvexError.h"
#include "engine/platform/Environment.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/text/HexEscape.h"

namespace morvex::settings {

namespace {

constexpr std::string_view kStemPrefix = "morvex-backup-";
constexpr std::string_view kTimerSuffix = ".timer";
// Shared by dailyCalendarLine and dailyTimeOfTimer: after a change here, the time in timers
// already written is no longer found.
constexpr std::string_view kCalendarPrefix = "OnCalendar=*-*-* ";
constexpr std::int64_t kDay = 24 * 60 * 60;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Plain ranges instead of isalnum keep the locale out and leave bytes above 0x7F to be escaped.
// '-' is missing because it stands for '/'.
bool isPlainUnitChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ':' ||
           c == '_' || c == '.';
}

}  // namespace

// "a/b" becomes "a-b", while a real '-' is escaped, so that "a-b" and "a/b" get different names. A
// dot is escaped only at the start.
std::string escapeUnitNamePart(std::string_view jobName) {
    std::string part;
    for (std::size_t i = 0; i < jobName.size(); ++i) {
        const char c = jobName[i];
        if (c == '/') {
            part += '-';
        } else if (isPlainUnitChar(c) && !(i == 0 && c == '.')) {
            part += c;
        } else {
            appendHexEscape(part, static_cast<unsigned char>(c));
        }
    }
    return part;
}

std::optional<std::string> unescapeUnitNamePart(std::string_view part) {
    std::string name;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '-') {
            name += '/';
        } else if (c == '\\') {
            // The backslash needs three more characters: "\x2d" gives 2 * 16 + 13 = 45, which is
            // '-', while a part ending in "\x2" is refused.
            if (i + 3 >= part.size() || part[i + 1] != 'x') return std::nullopt;
            const int high = hexValue(part[i + 2]), low = hexValue(part[i + 3]);
            if (high < 0 || low < 0) return std::nullopt;
            name += static_cast<char>(high * 16 + low);
            // Skips the "x" and both digits; the loop's own step passes the backslash.
            i += 3;
        } else if (isPlainUnitChar(c)) {
            name += c;
        } else {
            return std::nullopt;
        }
    }
    if (name.empty()) return std::nullopt;
    return name;
}

std::string unitStem(std::string_view jobName) {
    return std::string(kStemPrefix) + escapeUnitNamePart(jobName);
}

std::optional<std::string> jobOfTimerFile(std::string_view fileName) {
    // The prefix holds no '.', so prefix and suffix cannot overlap and both removals below stay
    // within the name.
    if (!fileName.starts_with(kStemPrefix) || !fileName.ends_with(kTimerSuffix))
        return std::nullopt;
    fileName.remove_prefix(kStemPrefix.size());
    fileName.remove_suffix(kTimerSuffix.size());
    auto name = unescapeUnitNamePart(fileName);
    // Only the one spelling this program writes, so that no two files name the same job.
    if (!name || escapeUnitNamePart(*name) != fileName) return std::nullopt;
    return name;
}

std::string dailyCalendarLine(const std::string& dailyTime) {
    return std::string(kCalendarPrefix) + dailyTime + ":00";
}

std::optional<std::string> dailyTimeOfTimer(std::string_view timerText) {
    // The line break in front ties the match to the start of a line, so "#OnCalendar=..." is
    // passed over.
    const auto at = timerText.find(std::string("\n") + std::string(kCalendarPrefix));
    if (at == std::string_view::npos) return std::nullopt;
    // Takes the five characters of "12:30" and leaves the ":00" behind; substr gives fewer when
    // the text ends early, hence the length check.
    const auto time = timerText.substr(at + 1 + kCalendarPrefix.size(), 5);
    if (time.size() != 5) return std::nullopt;
    return std::string(time);
}

std::string userUnitFolder() {
    std::string config = platform::environmentVariable("XDG_CONFIG_HOME");
    // A relative path counts as unset, as the XDG rules ask; the test for empty must come first
    // because front() needs a character.
    if (config.empty() || config.front() != platform::kSeparator) {
        const std::string home = platform::environmentVariable("HOME");
        if (home.empty() || home.front() != platform::kSeparator)
            throw MorvexError("Weder XDG_CONFIG_HOME noch HOME nennen einen Ordner");
        config = platform::joinPath(platform::normaliseFolder(home, "/"), ".config");
    }
    return platform::joinPath(platform::normaliseFolder(config, "/"), "systemd/user");
}

// `systemctl --user enable` links a timer into timers.target.wants beside it, whether or
// not the manager runs, and `disable` takes the link away: so the answer needs no manager.
std::vector<ScheduledJob> readScheduledJobs(const std::string& folder) {
    std::vector<ScheduledJob> jobs;
    const auto entries = platform::readFolder(folder);
    if (!entries) return jobs;
    for (const auto& entry : *entries) {
        auto job = jobOfTimerFile(entry.name);
        // A folder named like a timer is no timer.
        if (!job || entry.kind != platform::EntryKind::File) continue;
        const std::string path = platform::joinPath(folder, entry.name);
        const auto text = platform::readFile(path);
        const auto info = platform::entryInfo(path);
        const auto wanted =
            platform::entryInfo(platform::joinPath(folder, "timers.target.wants/" + entry.name));
        // A timer whose text cannot be read is still listed, just without a time. Being present in
        // timers.target.wants is all that makes it enabled.
        jobs.push_back({std::move(*job), text ? dailyTimeOfTimer(*text) : std::nullopt, wanted.ok(),
                        info ? info->modified.seconds : 0});
    }
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.job < b.job; });
    return jobs;
}

std::vector<ScheduledJob> readUserScheduledJobs() {
    try {
        return readScheduledJobs(userUnitFolder());
    } catch (const MorvexError&) {
        return {};
    }
}

bool isOverdue(const ScheduledJob& scheduled, const LastBackup* last, std::int64_t now) {
    if (!scheduled.enabled) return false;
    // A stopped backup counts like none at all, so the wait is then measured from the time the
    // timer was written.
    const bool gotThrough = last && last->end != BackupEnd::Stopped;
    const std::int64_t since = gotThrough ? last->endedAt : scheduled.writtenAt;
    // Exactly 172800 seconds is not yet overdue; one second more is.
    return now - since > 2 * kDay;
}

bool isOverdue(const std::vector<ScheduledJob>& scheduled, const std::string& job,
               const LastBackup* last) {
    const auto found = std::find_if(scheduled.begin(), scheduled.end(),
                                    [&](const ScheduledJob& s) { return s.job == job; });
    return found != scheduled.end() && isOverdue(*found, last, secondsNow());
}

}  // namespace morvex::settings
