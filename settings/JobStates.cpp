#include "settings/JobStates.h"

#include <algorithm>
#include <charconv>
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
constexpr const char* kEnds[] = {"fertig", "fehler", "abgebrochen"};
constexpr std::size_t kFields = 10;

std::string stateFilePath() {
    return platform::settingsFilePath("morvexstand.txt");
}

// A job name and a drive may hold any byte: a tab, a line break or a backslash is written
// as a backslash and a letter.
constexpr std::pair<char, char> kEscapes[] = {{'\\', '\\'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}};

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

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

template <class Number>
bool readNumber(std::string_view field, Number& value) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

// Name, drive id, drive as shown, end time, end, then the five counts.
std::optional<std::pair<std::string, LastBackup>> parseLine(std::string_view line) {
    const auto fields = splitFields(line);
    if (fields.size() != kFields) return std::nullopt;
    auto name = unescaped(fields[0]);
    auto id = unescaped(fields[1]);
    auto shown = unescaped(fields[2]);
    if (!name || name->empty() || !id || !shown) return std::nullopt;
    LastBackup backup;
    backup.driveId = std::move(*id);
    backup.driveShown = std::move(*shown);
    bool ended = false;
    for (std::size_t i = 0; i < std::size(kEnds); ++i) {
        if (fields[4] == kEnds[i]) {
            backup.end = static_cast<BackupEnd>(i);
            ended = true;
        }
    }
    const bool read = ended && readNumber(fields[3], backup.endedAt) &&
                      readNumber(fields[5], backup.counts.newFiles) &&
                      readNumber(fields[6], backup.counts.newerFiles) &&
                      readNumber(fields[7], backup.counts.differentFiles) &&
                      readNumber(fields[8], backup.counts.failures) &&
                      readNumber(fields[9], backup.counts.bytesCopied);
    if (!read) return std::nullopt;
    return std::pair{std::move(*name), std::move(backup)};
}

}  // namespace

JobStates JobStates::parse(std::string_view text, std::size_t& unreadable) {
    JobStates states;
    unreadable = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (auto job = parseLine(line)) {
            states.jobs_[std::move(job->first)] = std::move(job->second);
        } else {
            ++unreadable;
        }
    }
    return states;
}

std::string JobStates::text() const {
    std::string text(kHeader);
    for (const auto& [name, b] : jobs_) {
        text += escaped(name) + '\t' + escaped(b.driveId) + '\t' + escaped(b.driveShown) + '\t' +
                std::to_string(b.endedAt) + '\t' + kEnds[static_cast<int>(b.end)] + '\t' +
                std::to_string(b.counts.newFiles) + '\t' + std::to_string(b.counts.newerFiles) +
                '\t' + std::to_string(b.counts.differentFiles) + '\t' +
                std::to_string(b.counts.failures) + '\t' + std::to_string(b.counts.bytesCopied) +
                '\n';
    }
    return text;
}

const LastBackup* JobStates::find(const std::string& job) const {
    const auto found = jobs_.find(job);
    return found == jobs_.end() ? nullptr : &found->second;
}

void JobStates::set(const std::string& job, LastBackup backup) {
    jobs_[job] = std::move(backup);
}

JobStatesRead readJobStates() {
    const std::string path = stateFilePath();
    auto file = platform::readFile(path);
    if (!file) {
        if (file.error().notFound()) return {};
        return {{}, path + " kann nicht gelesen werden: " + file.error().reason(), false};
    }
    std::size_t unreadable = 0;
    JobStatesRead read{JobStates::parse(*file, unreadable), std::nullopt};
    if (unreadable > 0) {
        read.problem = path + ": " + std::to_string(unreadable) +
                       (unreadable == 1 ? " Zeile ist" : " Zeilen sind") + " nicht lesbar";
    }
    return read;
}

std::optional<std::string> writeJobStates(const JobStates& states) {
    const std::string path = stateFilePath();
    auto failed = platform::createFolders(platform::folderPart(path));
    if (!failed) failed = platform::writeFileAtomic(path, states.text());
    if (failed) return path + " kann nicht geschrieben werden: " + failed->reason();
    return std::nullopt;
}

}  // namespace morvex::settings
