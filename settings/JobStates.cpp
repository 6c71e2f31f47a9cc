/*
 * Turns the job records into lines of text and back, and reads, writes and changes the state file
 * holding them. parse cuts the text into lines; readLine splits each at its tabs, picks a parser
 * by the second field and fills one part of the job's entry in jobs_. text() writes the same lines
 * from that map, in the order of the job names. changeJobStates runs the whole path: read the
 * file, change the records in memory, write all of them back. Each parser and its text function
 * must agree on the order of the fields.
 */
#include "settings/JobStates.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SettingsFolder.h"

namespace morvex::settings {

namespace {

constexpr std::string_view kHeader =
    "# morvex: Stand der letzten Sicherung jedes Jobs. Von morvex geschrieben.\n";
// Indexed by the value of BackupEnd when written and cast back from the index when read, so the
// words must stand in the enum's order: "abgebrochen" is index 2, Stopped.
constexpr const char* kEnds[] = {"fertig", "fehler", "abgebrochen"};
// The job name in field 0, then the nine fields backupText writes.
constexpr std::size_t kBackupFields = 10;
constexpr std::string_view kOptionsKind = "optionen";
constexpr std::string_view kVerifyWord = "überprüfen";
constexpr std::string_view kVersionsWord = "versionen=";
constexpr std::string_view kTroubleKind = "geplant";
// In the order of ScheduledEnd, for the same reason: "abgelehnt" is index 1, Refused.
constexpr const char* kScheduledEnds[] = {"fehler", "abgelehnt", "nicht gestartet"};

std::string stateFilePath() {
    return platform::settingsFilePath("morvexstand.txt");
}

// A job name and a drive may hold any byte: a tab, a line break or a backslash is written
// as a backslash and a letter.
constexpr std::pair<char, char> kEscapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}};

// No raw tab or line break gets through, so parse and splitFields can cut at these before anything
// is unescaped.
std::string escaped(std::string_view field) {
    std::string text;
    for (const char c : field) {
        const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [&](const auto& e) { return e.first == c; });
        if (escape == std::end(kEscapes)) {
            text.push_back(c);
        } else {
            text += {'\\', escape->second};
        }
    }
    return text;
}

// Undoes escaped() pair by pair: in C:\\new the two backslashes are taken together, so the n after
// them stays a letter and does not become a line break. Gives none for a backslash at the end or
// before a character kEscapes does not know.
std::optional<std::string> unescaped(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text.push_back(field[i]);
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [&](const auto& e) { return e.second == field[i]; });
        if (escape == std::end(kEscapes)) return std::nullopt;
        text.push_back(escape->first);
    }
    return text;
}

// Gives at least one field even for an empty line, so readLine may use fields[0] unchecked; empty
// fields between two tabs are kept. For the last field `tab` is npos, and substr cuts the overlong
// count down to what is left.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

template <std::size_t N>
std::optional<std::size_t> wordIndex(const char* const (&words)[N], std::string_view word) {
    for (std::size_t i = 0; i < N; ++i) {
        if (word == words[i]) return i;
    }
    return std::nullopt;
}

template <class Number>
bool readNumber(std::string_view field, Number& value) {
    // from_chars stops at the first character that does not belong to the number and still reports
    // success, hence the test of `end`: "12x" is refused. An empty field or a number too large for
    // the type fails through `error`.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

// Drive id, drive as shown, end time, end, then the five counts.
std::optional<LastBackup> parseBackup(const std::vector<std::string_view>& fields) {
    if (fields.size() != kBackupFields) return std::nullopt;
    auto id = unescaped(fields[1]);
    auto shown = unescaped(fields[2]);
    if (!id || !shown) return std::nullopt;
    LastBackup backup;
    backup.driveId = std::move(*id);
    backup.driveShown = std::move(*shown);
    const auto end = wordIndex(kEnds, fields[4]);
    if (!end) return std::nullopt;
    backup.end = static_cast<BackupEnd>(*end);
    const bool read = readNumber(fields[3], backup.endedAt) &&
                      readNumber(fields[5], backup.counts.newFiles) &&
                      readNumber(fields[6], backup.counts.newerFiles) &&
                      readNumber(fields[7], backup.counts.differentFiles) &&
                      readNumber(fields[8], backup.counts.failures) &&
                      readNumber(fields[9], backup.counts.bytesCopied);
    if (!read) return std::nullopt;
    return backup;
}

// Leaves out the job name, which text() puts in front: what is written first here is fields[1] in
// parseBackup.
std::string backupText(const LastBackup& b) {
    return escaped(b.driveId) + '\t' + escaped(b.driveShown) + '\t' + std::to_string(b.endedAt) +
           '\t' + kEnds[static_cast<int>(b.end)] + '\t' + std::to_string(b.counts.newFiles) + '\t' +
           std::to_string(b.counts.newerFiles) + '\t' + std::to_string(b.counts.differentFiles) +
           '\t' + std::to_string(b.counts.failures) + '\t' + std::to_string(b.counts.bytesCopied);
}

// "überprüfen" when copies are verified, then "versionen=DAYS" when the job keeps its own.
std::optional<JobOptions> parseOptions(const std::vector<std::string_view>& fields) {
    JobOptions options;
    for (std::size_t i = 2; i < fields.size(); ++i) {
        int days = 0;
        // A word that comes a second time fails its condition and ends in the last branch, which
        // refuses the whole line, as an unknown word or a negative number of days does.
        // "versionen=0" is accepted and is not the same as no entry, which means the default.
        if (fields[i] == kVerifyWord && !options.verify) {
            options.verify = true;
        } else if (fields[i].starts_with(kVersionsWord) && !options.keepVersionsDays &&
                   readNumber(fields[i].substr(kVersionsWord.size()), days) && days >= 0) {
            options.keepVersionsDays = days;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

std::string optionsText(const JobOptions& options) {
    // With default options this would be the kind's word alone; text() writes no such line, since
    // a missing one reads back as the defaults.
    std::string text(kOptionsKind);
    if (options.verify) text += '\t' + std::string(kVerifyWord);
    if (options.keepVersionsDays)
        text += '\t' + std::string(kVersionsWord) + std::to_string(*options.keepVersionsDays);
    return text;
}

// Time, how it went wrong, what went wrong.
std::optional<ScheduledTrouble> parseTrouble(const std::vector<std::string_view>& fields) {
    // Job name and kind, which readLine has looked at already, then the three fields read here.
    if (fields.size() != 5) return std::nullopt;
    ScheduledTrouble trouble;
    const auto end = wordIndex(kScheduledEnds, fields[3]);
    auto what = unescaped(fields[4]);
    if (!end || !what || !readNumber(fields[2], trouble.at)) return std::nullopt;
    trouble.end = static_cast<ScheduledEnd>(*end);
    trouble.what = std::move(*what);
    return trouble;
}

std::string troubleText(const ScheduledTrouble& trouble) {
    return std::string(kTroubleKind) + '\t' + std::to_string(trouble.at) + '\t' +
           kScheduledEnds[static_cast<int>(trouble.end)] + '\t' + escaped(trouble.what);
}

}  // namespace

// The second field tells a line's kind: a drive id always holds a colon, the other kinds'
// words none.
bool JobStates::readLine(std::string_view line) {
    const auto fields = splitFields(line);
    auto name = unescaped(fields[0]);
    if (!name || name->empty() || fields.size() < 2) return false;
    // Up to three lines fill the same entry, one part each. It is created before the rest of the
    // line is parsed, so a line that fails can leave it empty; parse removes those at the end.
    JobState& state = jobs_[*name];
    if (fields[1] == kOptionsKind) {
        auto options = parseOptions(fields);
        // A part is set just when its line parsed whole: a bad line leaves an earlier good one
        // standing, and a second good one replaces it.
        if (options) state.options = *options;
        return options.has_value();
    }
    if (fields[1] == kTroubleKind) {
        auto trouble = parseTrouble(fields);
        if (trouble) state.trouble = std::move(*trouble);
        return trouble.has_value();
    }
    auto backup = parseBackup(fields);
    if (backup) state.last = std::move(*backup);
    return backup.has_value();
}

JobStates JobStates::parse(std::string_view text, std::size_t& unreadable) {
    JobStates states;
    unreadable = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // When the last line has no line break, `end` is the text's size and this steps one past
        // it, which ends the loop.
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (!states.readLine(line)) ++unreadable;
    }
    // A job whose only lines did not read leaves no empty record behind.
    std::erase_if(states.jobs_, [](const auto& job) {
        const JobState& s = job.second;
        return !s.last && s.options == JobOptions{} && !s.trouble;
    });
    return states;
}

std::string JobStates::text() const {
    std::string text(kHeader);
    for (const auto& [name, state] : jobs_) {
        const std::string field = escaped(name) + '\t';
        if (state.last) text += field + backupText(*state.last) + '\n';
        if (state.options != JobOptions{}) text += field + optionsText(state.options) + '\n';
        if (state.trouble) text += field + troubleText(*state.trouble) + '\n';
    }
    return text;
}

const LastBackup* JobStates::find(const std::string& job) const {
    const auto found = jobs_.find(job);
    // Null for an unknown job and also for one that has just options or a trouble. The pointer
    // leads into jobs_, so a later set() for the same job changes what it shows; JobDrive::rewrite
    // copies the record first.
    return found == jobs_.end() || !found->second.last ? nullptr : &*found->second.last;
}

void JobStates::set(const std::string& job, LastBackup backup) {
    jobs_[job].last = std::move(backup);
}

JobOptions JobStates::options(const std::string& job) const {
    const auto found = jobs_.find(job);
    return found == jobs_.end() ? JobOptions{} : found->second.options;
}

void JobStates::setOptions(const std::string& job, JobOptions options) {
    jobs_[job].options = options;
}

const ScheduledTrouble* JobStates::trouble(const std::string& job) const {
    const auto found = jobs_.find(job);
    return found == jobs_.end() || !found->second.trouble ? nullptr : &*found->second.trouble;
}

void JobStates::setTrouble(const std::string& job, std::optional<ScheduledTrouble> trouble) {
    // An empty `trouble` clears the record. This may create an entry for a job not known so far,
    // but text() writes no line for an entry with nothing in it.
    jobs_[job].trouble = std::move(trouble);
}

std::vector<std::string> JobStates::troubledJobs() const {
    std::vector<std::string> names;
    for (const auto& [name, state] : jobs_) {
        if (state.trouble) names.push_back(name);
    }
    return names;
}

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

JobStatesRead readJobStates() {
    const std::string path = stateFilePath();
    auto file = platform::readFile(path);
    if (!file) {
        // A missing file counts as an empty one: no problem to report, and `read` stays true, so
        // that changeJobStates may create it.
        if (file.error().notFound()) return {};
        // The false is what makes changeJobStates leave the file alone.
        return {{}, path + " kann nicht gelesen werden: " + file.error().reason(), false};
    }
    std::size_t unreadable = 0;
    JobStatesRead read{JobStates::parse(*file, unreadable), std::nullopt};
    if (unreadable > 0) {
        // `read` stays true here: the lines that did parse are in use, and changes are still
        // written.
        read.problem = path + ": " + std::to_string(unreadable) +
                       (unreadable == 1 ? " Zeile ist" : " Zeilen sind") + " nicht lesbar";
    }
    return read;
}

std::optional<std::string> writeJobStates(const JobStates& states) {
    const std::string path = stateFilePath();
    // The folder must exist before the file can be written into it; when creating it fails, that
    // reason is returned and no write is tried.
    auto failed = platform::createFolders(platform::folderPart(path));
    if (!failed) failed = platform::writeFileAtomic(path, states.text());
    if (failed) return path + " kann nicht geschrieben werden: " + failed->reason();
    return std::nullopt;
}

std::optional<std::string> changeJobStates(const std::function<void(JobStates&)>& change) {
    auto read = readJobStates();
    // Tests `read`, not `problem`: a file with some unreadable lines also has a problem, yet goes
    // on to be changed and written.
    if (!read.read) return read.problem;
    change(read.states);
    return writeJobStates(read.states);
}

}  // namespace morvex::settings
