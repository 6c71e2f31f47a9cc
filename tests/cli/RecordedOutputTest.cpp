// What morvex-cli prints for check and backup on awkward trees, byte for byte, and the trees
// each run leaves behind, compared with the records in recorded/<case>.txt: a new way of
// walking the folders must print and leave exactly what the old one did.
//
// MORVEX_RECORD=1 writes the records afresh from the program as it is, instead of comparing;
// read `git diff tests/cli/recorded` before committing them. Root reads a folder whatever its
// permission bits say, so closed_folder runs, and is recorded, only under another user; a
// failing run leaves what the record would hold in gtest's temporary folder, which serves.
//
// In a record the temporary folder of the trees reads <ROOT> and times are UTC; a time later
// than any the test sets (one a run wrote without keeping its source's) reads "(new)", and
// the folder a backup keeps replaced files in, named by the time it ran, reads <RUN>. The
// summary line holds counts but no duration, so it stands as printed. In the output of -z
// every NUL byte is shown as \0 with a line break after it, and every backslash as \\, so
// that the record reads back to exactly one output; everything else stands as printed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "support/TempTree.h"
#include "support/TestSystem.h"

namespace fs = std::filesystem;

namespace morvex {
namespace {

using test::TempTree;

// Whole even seconds, so that no comparison rests on how a time is cut to two seconds.
constexpr std::int64_t kOld = 1500000000;   // 2017-07-14 02:40:00
constexpr std::int64_t kTime = 1600000000;  // 2020-09-13 12:26:40
constexpr std::int64_t kNew = 1700000000;   // 2023-11-14 22:13:20

enum class EntryKind { File, Folder, Link };

// One entry of a case's trees, relative to the case's root. Folders that only stand above
// an entry are made with kTime and 0755.
struct Entry {
    std::string path;
    EntryKind kind;
    std::string data;  // a file's contents, a link's text
    std::int64_t mtime;
    unsigned mode;
};

Entry file(std::string path, std::string contents, std::int64_t mtime = kTime,
           unsigned mode = 0644) {
    return {std::move(path), EntryKind::File, std::move(contents), mtime, mode};
}

Entry folder(std::string path, std::int64_t mtime = kTime, unsigned mode = 0755) {
    return {std::move(path), EntryKind::Folder, "", mtime, mode};
}

Entry link(std::string path, std::string text, std::int64_t mtime = kTime) {
    return {std::move(path), EntryKind::Link, std::move(text), mtime, 0};
}

struct Case {
    std::string name;
    std::string about;
    std::vector<Entry> entries;
    // Written to a file for --exceptions; without masks the runs take --no-exceptions.
    std::optional<std::vector<std::string>> masks = std::nullopt;
    // Folders that the fault shim makes unreadable: variable and path below the root.
    std::vector<std::pair<std::string, std::string>> faults = {};
    std::string source = "src", target = "dst";
    bool needsPermissionBits = false;
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Names, contents and link texts in a listing: one line each, whatever they hold.
std::string escaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            shown += {'\\', c};
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string nulEndedShown(const std::string& out) {
    std::string shown;
    for (const char c : out) {
        if (c == '\0') {
            shown += "\\0\n";
        } else if (c == '\\') {
            shown += "\\\\";
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string timeShown(const struct timespec& time) {
    if (time.tv_sec > kNew) return "(new)";
    std::tm parts{};
    const std::time_t seconds = time.tv_sec;
    ::gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    std::string shown = text;
    if (time.tv_nsec != 0) shown.append(".").append(std::to_string(time.tv_nsec));
    return shown;
}

std::string modeShown(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777);
    return text;
}

// Every entry below the root but the settings folder, in byte order of its path: kind,
// permission bits, time, path, and a file's size and contents or a link's text.
std::string listing(const TempTree& tree) {
    std::vector<std::string> paths;
    const fs::path root(tree.root());
    // A folder closed to the test's user is listed without what it holds.
    for (auto it =
             fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string path = it->path().lexically_relative(root).string();
        if (path == "config") {
            it.disable_recursion_pending();
            continue;
        }
        paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    std::string text;
    for (const auto& path : paths) {
        struct stat st {};
        const std::string full = tree.path(path);
        if (::lstat(full.c_str(), &st) != 0) throw std::runtime_error("lstat " + full);
        const std::string common =
            modeShown(st.st_mode) + "  " + timeShown(st.st_mtim) + "  " + escaped(path);
        if (S_ISDIR(st.st_mode)) {
            text += "folder " + common + "\n";
        } else if (S_ISLNK(st.st_mode)) {
            std::string target(static_cast<std::size_t>(st.st_size), '\0');
            if (::readlink(full.c_str(), target.data(), target.size()) != st.st_size)
                throw std::runtime_error("readlink " + full);
            text += "link   " + common + " -> " + escaped(target) + "\n";
        } else {
            text += "file   " + common + "  " + std::to_string(st.st_size) + " bytes  \"" +
                    escaped(tree.read(path)) + "\"\n";
        }
    }
    static const std::regex run(R"((\.morvex-versionen/)\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d)");
    return std::regex_replace(replaceAll(text, tree.root(), "<ROOT>"), run, "$1<RUN>");
}

// Makes every entry of the case, then gives every entry its time and every entry but a link
// its permission bits: times once nothing more is created in a folder, bits from the
// deepest up, so that a closed folder closes last.
void build(TempTree& tree, const Case& c) {
    tree.folder("config");
    std::map<std::string, const Entry*> given;
    for (const auto& entry : c.entries) {
        switch (entry.kind) {
            case EntryKind::File:
                tree.file(entry.path, entry.data);
                break;
            case EntryKind::Folder:
                tree.folder(entry.path);
                break;
            case EntryKind::Link:
                tree.link(entry.path, entry.data);
                break;
        }
        given[entry.path] = &entry;
    }
    if (c.masks) {
        std::string text;
        for (const auto& mask : *c.masks) text += mask + "\n";
        tree.file("config/masks.txt", text);
    }
    std::vector<std::string> paths;
    const fs::path root(tree.root());
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        paths.push_back(it->path().lexically_relative(root).string());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        const auto at = given.find(path);
        tree.setTime(path, at == given.end() ? kTime : at->second->mtime);
    }
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        const auto at = given.find(*path);
        if (at == given.end()) {
            if (fs::is_directory(fs::symlink_status(tree.path(*path)))) tree.setMode(*path, 0755);
        } else if (at->second->kind != EntryKind::Link) {
            tree.setMode(*path, at->second->mode);
        }
    }
}

std::string runShown(const TempTree& tree, const Case& c, const std::string& command,
                     bool nullEnded) {
    std::vector<std::string> args = {command};
    if (nullEnded) args.push_back("-z");
    if (c.masks) {
        args.insert(args.end(), {"--exceptions", tree.path("config/masks.txt")});
    } else {
        args.push_back("--no-exceptions");
    }
    args.insert(args.end(), {tree.path(c.source), tree.path(c.target)});

    test::Environment env = {{"MORVEX_CONFIG_DIR", tree.path("config")}};
    if (!c.faults.empty()) {
        // The shim must come first, ahead of a sanitizer's runtime, which would refuse that.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env.push_back({"LD_PRELOAD", MORVEX_READ_FAULT_SHIM});
        env.push_back(
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"});
        for (const auto& [variable, path] : c.faults) env.push_back({variable, tree.path(path)});
    }
    const auto run = test::runCli(args, env);

    std::string shown = "=== morvex-cli";
    for (const auto& arg : args) shown += " " + arg;
    shown += "\nexit status " + std::to_string(run.status) + "\n--- stdout\n";
    const auto stream = [](std::string text) {
        if (!text.empty() && text.back() != '\n') text += "\n(no line break at the end)\n";
        return text;
    };
    shown += stream(nullEnded ? nulEndedShown(run.out) : run.out);
    shown += "--- stderr\n" + stream(run.err);
    return replaceAll(shown, tree.root(), "<ROOT>");
}

std::string treesShown(const TempTree& tree, const std::string& when) {
    return "=== trees " + when + "\n" + listing(tree);
}

// Everything a case records, in the order the runs are made.
std::string recordOf(const Case& c) {
    std::string text = "# " + c.name + ": " + c.about + "\n";
    for (const auto& [variable, path] : c.faults)
        text += "# environment: " + variable + "=<ROOT>/" + path + "\n";
    text += "\n";
    {
        TempTree tree;
        build(tree, c);
        text += treesShown(tree, "before") + "\n";
        text += runShown(tree, c, "check", false) + "\n";
        text += runShown(tree, c, "check", true) + "\n";
        text += treesShown(tree, "after check and check -z") + "\n";
        text += runShown(tree, c, "backup", false) + "\n";
        text += treesShown(tree, "after backup") + "\n";
        text += "# the same backup once more\n" + runShown(tree, c, "backup", false) + "\n";
    }
    TempTree fresh;
    build(fresh, c);
    text +=
        "# fresh trees, as before the first check\n" + runShown(fresh, c, "backup", true) + "\n";
    text += treesShown(fresh, "after backup -z");
    return text;
}

std::string recordPath(const Case& c) {
    return std::string(MORVEX_SOURCE_DIR) + "/tests/cli/recorded/" + c.name + ".txt";
}

// The first line where the two differ, with its number, for a failure message that points
// at the change instead of printing two whole records.
std::string firstDifference(const std::string& recorded, const std::string& now) {
    std::istringstream a(recorded), b(now);
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "they differ in the last line break";
        if (!moreA || !moreB || lineA != lineB) {
            return "line " + std::to_string(number) + "\n  recorded: " + (moreA ? lineA : "(end)") +
                   "\n  now:      " + (moreB ? lineB : "(end)");
        }
    }
}

std::vector<Entry> bracketNames() {
    return {
        file("src/a[1].txt", "a eins"),
        file("src/[x]", "Datei [x]", kNew),
        file("src/x/drin.txt", "in x"),
        file("src/[", "auf"),
        file("src/]x[", "zu auf"),
        file("src/[]", "leer geklammert"),
        file("src/y]", "y zu"),
        file("src/[y]/z.txt", "in [y]"),
        folder("src/[y]"),
        file("dst/a[1].txt", "a eins"),
        file("dst/[x]", "alt", kOld),
    };
}

std::vector<Entry> links() {
    return {
        file("src/datei.txt", "Datei"),           file("src/ordner/drin.txt", "im Ordner"),
        link("src/zur-datei", "datei.txt", kNew), link("src/zum-ordner", "ordner"),
        link("src/ins-leere", "fehlt", kOld),     link("src/wurzel", "/"),
        link("src/sich-selbst", "sich-selbst"),   link("src/ordner/hoch", ".."),
        file("dst/anderes.txt", "anderes"),       link("dst/zur-datei", "anderes.txt", kOld),
        link("dst/zum-ordner", "ordner"),         link("dst/ins-leere", "auch-nichts", kNew),
    };
}

std::vector<Entry> emptyFolders() {
    return {
        folder("src/leer"),
        folder("src/a/b/c"),
        file("src/voll/d.txt", "d"),
        folder("dst/leer", kOld),
    };
}

std::vector<Entry> deepChain() {
    std::vector<Entry> entries = {file("src/oben.txt", "oben")};
    std::string path = "src";
    for (int level = 1; level <= 40; ++level) {
        path += "/d" + std::string(level < 10 ? "0" : "") + std::to_string(level);
        entries.push_back(folder(path));
    }
    entries.push_back(file(path + "/unten.txt", "ganz unten"));
    entries.push_back(folder("dst/d01/d02/d03"));
    return entries;
}

std::vector<Entry> utf8Names() {
    return {
        file("src/Bücher/Übersicht.txt", "Übersicht"),
        file("src/äpfel.txt", "klein", kNew),
        file("src/Äpfel.txt", "groß"),
        file("src/straße.txt", "ß"),
        file("src/ñandú.txt", "ñ"),
        file("src/日本語.txt", "日本"),
        file("src/emoji-🙂.txt", "🙂"),
        file("src/über", "NFC"),
        file("src/u\u0308ber", "NFD"),
        file("src/nbsp\u00a0name", "nbsp"),
        file("dst/äpfel.txt", "alt", kOld),
        file("dst/Bücher/Übersicht.txt", "Übersicht"),
    };
}

std::vector<Entry> controlCharacters() {
    return {
        file("src/tab\there.txt", "tab"),
        file("src/line\nbreak.txt", "line"),
        file("src/cr\rname", "cr"),
        file("src/back\\slash.txt", "back"),
        file("src/bell\x07", "bell"),
        file("src/del\x7f", "del"),
        file("src/c1\u0085next", "c1"),
        file("src/ leading space", "lead"),
        file("src/trailing space ", "trail"),
        file("src/tab\tfolder/in.txt", "in tab"),
        file("src/line\nfolder/in.txt", "in line"),
        folder("dst"),
    };
}

std::vector<Entry> dotFiles() {
    return {
        file("src/.versteckt", "versteckt"),
        file("src/..config", "zwei Punkte"),
        file("src/...", "drei Punkte"),
        file("src/a.", "Punkt am Ende"),
        file("src/.ordner/.drin", "im Punktordner"),
        file("src/..ordner/x", "im Zweipunktordner"),
        file("dst/.versteckt", "versteckt"),
    };
}

std::vector<Entry> maskedNames() {
    return {
        file("src/a.txt", "a"),
        file("src/b.tmp", "b"),
        file("src/GROSS.TMP", "groß"),
        file("src/alt.tmp/x.txt", "in alt.tmp"),
        file("src/skip/y.txt", "in skip"),
        file("src/[skip]", "Datei [skip]"),
        file("src/cache-1/z.txt", "in cache-1"),
        file("src/sub/c.tmp", "c"),
        file("src/sub/d.txt", "d"),
        file("dst/b.tmp", "b", kOld),
    };
}

std::vector<Entry> targetStates() {
    return {
        file("src/neuer.txt", "neu geschrieben", kNew),
        file("src/anders.txt", "alt", kOld),
        file("src/gleich.txt", "gleich"),
        file("src/gleiche-zeit.txt", "Quelle"),
        file("src/neu.txt", "neu"),
        file("src/privat.txt", "privat", kNew, 0600),
        file("src/programm", "#!/bin/sh\n", kNew, 0755),
        file("src/schreibgeschuetzt.txt", "neuer Inhalt", kNew),
        file("src/sub/neuer.txt", "neu geschrieben", kNew),
        file("src/sub/anders.txt", "alt", kOld),
        file("dst/neuer.txt", "vorher"),
        file("dst/anders.txt", "später geschrieben"),
        file("dst/gleich.txt", "gleich"),
        file("dst/gleiche-zeit.txt", "Ziel, andere Länge"),
        file("dst/nur-ziel.txt", "nur im Ziel"),
        file("dst/privat.txt", "vorher", kOld),
        file("dst/programm", "vorher", kOld),
        file("dst/schreibgeschuetzt.txt", "alter Inhalt", kOld, 0444),
        file("dst/sub/neuer.txt", "vorher"),
        file("dst/sub/anders.txt", "später geschrieben"),
    };
}

std::vector<Entry> kindsClash() {
    return {
        file("src/f", "Datei f"),
        file("src/d/e.txt", "in d"),
        link("src/l", "d"),
        file("src/m", "Datei m", kNew),
        file("src/n/drin.txt", "in n"),
        file("dst/f/g.txt", "in Ziel f"),
        file("dst/d", "Datei d im Ziel", kOld),
        file("dst/l/k.txt", "in Ziel l"),
        link("dst/m", "woanders", kOld),
        file("dst/woanders/fremd.txt", "fremd"),
        link("dst/n", "woanders"),
    };
}

std::vector<Entry> manyFiles() {
    std::vector<Entry> entries;
    for (int i = 1; i <= 250; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d", i);
        entries.push_back(file("src/" + std::string(name), name));
        if (i <= 100) entries.push_back(file("dst/" + std::string(name), name));
    }
    return entries;
}

std::vector<Entry> unreadableFolders() {
    return {
        file("src/a.txt", "a"), file("src/zu/b.txt", "b"), file("src/kaputt/c.txt", "c"),
        file("src/z.txt", "z"), folder("dst/kaputt"),
    };
}

std::vector<Entry> closedFolder() {
    return {
        file("src/a.txt", "a"),
        file("src/zu/b.txt", "b"),
        folder("src/zu", kTime, 0),
        file("src/z.txt", "z"),
        folder("dst"),
    };
}

std::vector<Case> cases() {
    return {
        {.name = "brackets",
         .about = "brackets in names, a file [x] beside a folder x, a folder [y]",
         .entries = bracketNames()},
        {.name = "links",
         .about = "links to files and folders, dangling, to the root folder, to itself and upwards",
         .entries = links()},
        {.name = "empty_folders",
         .about = "empty folders, nested and already in the target",
         .entries = emptyFolders()},
        {.name = "deep",
         .about = "a chain of 40 folders with a file at the bottom",
         .entries = deepChain()},
        {.name = "utf8_names",
         .about = "umlauts and other UTF-8 names, one name as NFC and as NFD",
         .entries = utf8Names()},
        {.name = "control_characters",
         .about = "tabs, line breaks, backslashes and other control characters in names",
         .entries = controlCharacters()},
        {.name = "dot_files", .about = "names beginning with dots", .entries = dotFiles()},
        {.name = "masks",
         .about = "masks for files, for a folder, and for a name in brackets",
         .entries = maskedNames(),
         .masks = std::vector<std::string>{"*.tmp", "[[]skip]", "[[]cache*"}},
        {.name = "target_states",
         .about = "a target holding newer, older and equal copies and some only of its own",
         .entries = targetStates()},
        {.name = "kinds_clash",
         .about = "a target holding a folder, a file or a link where the source has another kind",
         .entries = kindsClash()},
        {.name = "many_files",
         .about = "250 files in one folder, the first 100 already in the target",
         .entries = manyFiles()},
        {.name = "unreadable_folders",
         .about = "a source folder that can't be opened and a target folder that can't be read",
         .entries = unreadableFolders(),
         .faults = {{"MORVEX_FAIL_OPENDIR", "src/zu"}, {"MORVEX_FAIL_READDIR", "dst/kaputt"}}},
        {.name = "closed_folder",
         .about = "a source folder whose permission bits are 000",
         .entries = closedFolder(),
         .needsPermissionBits = true},
        {.name = "target_inside_source",
         .about = "the target is a folder of the source",
         .entries = {file("src/a.txt", "a"), file("src/sub/b.txt", "b"), folder("src/ziel")},
         .target = "src/ziel"},
        {.name = "missing_target",
         .about = "a target folder that does not exist",
         .entries = {file("src/a.txt", "a")}},
    };
}

// Names a case in gtest's messages instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class RecordedOutput : public ::testing::TestWithParam<Case> {};

TEST_P(RecordedOutput, IsWhatWasRecorded) {
    const Case& c = GetParam();
    if (c.needsPermissionBits && !test::whyPermissionsCantBeTested().empty())
        GTEST_SKIP() << test::whyPermissionsCantBeTested();
    const std::string now = recordOf(c);
    const std::string path = recordPath(c);
    if (test::environment("MORVEX_RECORD") == "1") {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << now;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream recorded;
    if (in) recorded << in.rdbuf();
    if (in && recorded.str() == now) return;
    const std::string written = ::testing::TempDir() + "recorded-now-" + c.name + ".txt";
    std::ofstream(written, std::ios::binary | std::ios::trunc) << now;
    if (!in) {
        ADD_FAILURE() << path
                      << " is missing (MORVEX_RECORD=1 writes it); what it would hold is in "
                      << written;
    } else {
        ADD_FAILURE() << "output differs from " << path << " at "
                      << firstDifference(recorded.str(), now) << "\nall of it now: " << written;
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, RecordedOutput, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace morvex
