#include "cli/TimerUnits.h"

#include "cli/Records.h"
#include "engine/text/HexEscape.h"
#include "settings/TimerFiles.h"

namespace morvex::cli {

namespace {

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
           settings::dailyCalendarLine(job.dailyTime) +
           "\n"
           "Persistent=true\n"
           "\n"
           "[Install]\n"
           "WantedBy=timers.target\n";
}

}  // namespace morvex::cli
