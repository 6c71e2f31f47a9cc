#include "cli/TimerUnits.h"

#include "cli/Records.h"

namespace morvex::cli {

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kStemPrefix = "morvex-backup-";
constexpr std::string_view kTimerSuffix = ".timer";
constexpr std::string_view kCalendarPrefix = "OnCalendar=*-*-* ";

void appendHexEscape(std::string& text, unsigned char byte) {
    text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isPlainUnitChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ':' ||
           c == '_' || c == '.';
}

enum class WordKind { Exec, Environment };

// A double-quoted word of an ExecStart or Environment line. systemd undoes the C escapes
// inside the quotes, turns %% into % in both and $$ into $ in ExecStart; every byte
// outside printable ASCII is written as \xHH, so the unit file stays one clean line.
std::string quotedWord(std::string_view text, WordKind kind) {
    std::string word = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            word += {'\\', c};
        } else if (c == '%' || (c == '$' && kind == WordKind::Exec)) {
            word += {c, c};
        } else if (byte < 0x20 || byte >= 0x7f) {
            appendHexEscape(word, byte);
        } else {
            word += c;
        }
    }
    return word + '"';
}

// The length of the well-formed UTF-8 sequence at text[at], or 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || at + length > text.size()) return 0;
    for (std::size_t i = at + 1; i < at + length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
    }
    const unsigned char second = byte(at + 1);
    const bool overlong = (lead == 0xe0 && second < 0xa0) || (lead == 0xf0 && second < 0x90);
    const bool outOfRange = (lead == 0xed && second >= 0xa0) || (lead == 0xf4 && second >= 0x90);
    return overlong || outOfRange ? 0 : length;
}

// A Description value: systemd ignores one that is not UTF-8, and expands specifiers in
// it. So the name as the line output shows it, bytes that are not UTF-8 as \xHH, % as %%.
std::string describedName(std::string_view jobName) {
    const std::string shown = escapeField(jobName);
    std::string text;
    for (std::size_t at = 0; at < shown.size();) {
        const std::size_t length = utf8Length(shown, at);
        if (length == 0) {
            appendHexEscape(text, static_cast<unsigned char>(shown[at++]));
            continue;
        }
        if (shown[at] == '%') text += '%';
        text.append(shown, at, length);
        at += length;
    }
    return text;
}

}  // namespace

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
            if (i + 3 >= part.size() || part[i + 1] != 'x') return std::nullopt;
            const int high = hexValue(part[i + 2]), low = hexValue(part[i + 3]);
            if (high < 0 || low < 0) return std::nullopt;
            name += static_cast<char>(high * 16 + low);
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
    if (!fileName.starts_with(kStemPrefix) || !fileName.ends_with(kTimerSuffix))
        return std::nullopt;
    fileName.remove_prefix(kStemPrefix.size());
    fileName.remove_suffix(kTimerSuffix.size());
    auto name = unescapeUnitNamePart(fileName);
    // Only the one spelling this program writes, so that no two files name the same job.
    if (!name || escapeUnitNamePart(*name) != fileName) return std::nullopt;
    return name;
}

std::string serviceUnitText(const TimerJob& job) {
    return "# Written by morvex-cli schedule; morvex-cli schedule --remove deletes it.\n"
           "[Unit]\n"
           "Description=morvex: Job " +
           describedName(job.jobName) +
           " sichern\n"
           "Documentation=man:morvex-cli(1)\n"
           "\n"
           "[Service]\n"
           "Type=oneshot\n"
           "Environment=" +
           quotedWord("MORVEX_CONFIG_DIR=" + job.settingsFolder, WordKind::Environment) +
           "\n"
           "ExecStart=" +
           quotedWord(job.program, WordKind::Exec) + " backup --job " +
           quotedWord(job.jobName, WordKind::Exec) +
           " --scheduled\n"
           "# The result lines stay out of the journal: a first backup of many files would\n"
           "# run into its rate limit and lose the summary and the failures on stderr.\n"
           "StandardOutput=null\n"
           "SyslogIdentifier=morvex-cli\n"
           "# A backup nobody waits for takes only what the person's own work leaves.\n"
           "Nice=19\n"
           "IOSchedulingClass=idle\n";
}

std::string timerUnitText(const TimerJob& job) {
    return "# Written by morvex-cli schedule; morvex-cli schedule --remove deletes it.\n"
           "[Unit]\n"
           "Description=morvex: Job " +
           describedName(job.jobName) + " täglich um " + job.dailyTime +
           " sichern\n"
           "Documentation=man:morvex-cli(1)\n"
           "\n"
           "[Timer]\n" +
           std::string(kCalendarPrefix) + job.dailyTime +
           ":00\n"
           "Persistent=true\n"
           "\n"
           "[Install]\n"
           "WantedBy=timers.target\n";
}

std::optional<std::string> dailyTimeOfTimer(std::string_view timerText) {
    const auto at = timerText.find(std::string("\n") + std::string(kCalendarPrefix));
    if (at == std::string_view::npos) return std::nullopt;
    const auto time = timerText.substr(at + 1 + kCalendarPrefix.size(), 5);
    if (time.size() != 5) return std::nullopt;
    return std::string(time);
}

}  // namespace morvex::cli
