// morvex-cli's output for names that hold tabs, line breaks and backslashes: escaped in the
// line output, untouched with -z.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "CliRun.h"
#include "cli/Records.h"
#include "cli/TerminalReport.h"
#include "engine/platform/Paths.h"
#include "support/TempTree.h"

namespace morvex {
namespace {

using test::TempTree;

TEST(EscapeField, WritesControlCharactersAndBackslashAsEscapes) {
    // Each pair is a field and its expected form. Bytes that are not valid UTF-8, such as \xff or
    // a \xc2 at the very end, pass through, and a backslash is doubled only where it is not the
    // path separator.
    const std::pair<std::string, std::string> cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"a\tb", "a\\tb"},
        {"line\nbreak", "line\\nbreak"},
        {"cr\r", "cr\\r"},
        {"back\\slash\\t", platform::kSeparator == '\\' ? "back\\slash\\t" : "back\\\\slash\\\\t"},
        {std::string("\x01\x1f\x7f", 3), "\\x01\\x1f\\x7f"},
        {"Bücher", "Bücher"},
        {"\xff\xfe", "\xff\xfe"},
        // U+0080 to U+009F, as their two UTF-8 bytes; their neighbours and the same
        // continuation bytes in other sequences stay.
        {"\xc2\x80", "\\xc2\\x80"},
        {"a\u0085b\u009f", "a\\xc2\\x85b\\xc2\\x9f"},
        {"\xc2\xa0", "\xc2\xa0"},
        {"\xc2\x7f", "\xc2\\x7f"},
        {"\xe2\x80\x85", "\xe2\x80\x85"},
        {"cut\xc2", "cut\xc2"},
    };
    for (const auto& [field, shown] : cases) EXPECT_EQ(cli::escapeField(field), shown) << shown;
}

#ifndef _WIN32
// Linux only: Windows names can hold neither control characters nor a backslash.

// The fields of NUL-ended output, in order.
std::vector<std::string> nulFields(const std::string& out) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Two NULs in a row give an empty field. After a closing NUL, start equals the size; text left
    // over after the last NUL makes the check below fail. Empty output gives no fields and passes.
    for (std::size_t end; (end = out.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(out.substr(start, end - start));
    EXPECT_EQ(start, out.size()) << "output does not end with NUL";
    return fields;
}

// gtest builds a new fixture for each test, so each one starts with its own empty settings folder
// and its own tree.
class CliOutput : public ::testing::Test {
protected:
    test::CliRun cli(const std::vector<std::string>& args) {
        return test::runCli(args, {{"MORVEX_CONFIG_DIR", config.root()}});
    }

    // Three files whose names break "kind TAB folder TAB name" lines.
    void makeAwkwardSource() {
        for (const auto& name : awkward) t.file("src/" + name, "x");
        t.folder("dst");
    }

    const std::vector<std::string> awkward = {"tab\there.txt", "line\nbreak.txt",
                                              "back\\slash.txt"};
    TempTree config;
    TempTree t;
};

TEST_F(CliOutput, CheckLinesEscapeTheNames) {
    makeAwkwardSource();
    const auto run = cli({"check", t.path("src"), t.path("dst")});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string folder = t.path("src");
    for (const auto& shown : {"tab\\there.txt", "line\\nbreak.txt", "back\\\\slash.txt"}) {
        EXPECT_NE(run.out.find("neu\t" + folder + "\t" + shown + "\n"), std::string::npos)
            << run.out;
    }
    // Three files, three line ends: a raw break in "line\nbreak.txt" would make it four.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

TEST_F(CliOutput, NullEndedFieldsCarryTheNamesUntouched) {
    makeAwkwardSource();
    // The order matters: both runs expect all three files as "neu", and backup fills dst, so check
    // has to go first.
    for (const char* command : {"check", "backup"}) {
        const auto run = cli({command, "-z", t.path("src"), t.path("dst")});
        EXPECT_EQ(run.status, 0) << run.err;
        const auto fields = nulFields(run.out);
        // Three files with three fields each: kind, folder and name. It is an ASSERT because the
        // loop reads i + 1 and i + 2. The names are gathered in a set, so their order is not
        // tested here.
        ASSERT_EQ(fields.size(), 9u) << command;
        std::set<std::string> names;
        for (std::size_t i = 0; i < fields.size(); i += 3) {
            EXPECT_EQ(fields[i], "neu");
            EXPECT_EQ(fields[i + 1], t.path("src"));
            names.insert(fields[i + 2]);
        }
        EXPECT_EQ(names, std::set<std::string>(awkward.begin(), awkward.end())) << command;
    }
    for (const auto& name : awkward) EXPECT_EQ(t.read("dst/" + name), "x");
}

TEST_F(CliOutput, ListJobsAndMatchTakeNullToo) {
    makeAwkwardSource();
    // Here the order counts too: the two dot entries first, then the names by their first letters
    // b, l and t.
    EXPECT_EQ(nulFields(cli({"list", "--null", "--no-exceptions", t.path("src")}).out),
              (std::vector<std::string>{"[.]", "[..]", "back\\slash.txt", "line\nbreak.txt",
                                        "tab\there.txt"}));
    // The only job is stored under name2, and it is listed as 2, not as the first. Nothing here
    // supplies its fourth field, so that comes out empty: a last empty string with -z, a tab right
    // before the line end without it.
    config.file("morvex.ini", "[Eintrag]\r\nname2=Tab\there\r\n[Quelle]\r\nname2=/q\r\n");
    EXPECT_EQ(nulFields(cli({"jobs", "-z"}).out),
              (std::vector<std::string>{"2", "Tab\there", "/q", ""}));
    EXPECT_EQ(cli({"jobs"}).out, "2\tTab\\there\t/q\t\n");
    EXPECT_EQ(nulFields(cli({"match", "-z", "*", "a\nb"}).out),
              (std::vector<std::string>{"1", "a\nb"}));
}

// A failure's path goes to stderr escaped as the fields are: one line per failure, whatever
// its name holds.
TEST_F(CliOutput, FailurePathsOnStderrAreEscaped) {
    const std::vector<std::string> names = {"tab\there", "line\nbreak", "c1\u0085"};
    for (const auto& name : names) {
        t.file("src/" + name + "/a.txt", "a");
        // A plain file in dst has the name of a folder in src, so that folder can't be made there.
        // With three names this gives the three failures that the summary must count.
        t.file("dst/" + name, "a file where the folder should go");
    }
    const auto run = cli({"backup", t.path("src"), t.path("dst")});
    EXPECT_EQ(run.status, 1) << run.err;
    std::istringstream lines(run.err);
    std::string summary;
    std::getline(lines, summary);
    EXPECT_NE(summary.find(" 3 Fehler"), std::string::npos) << run.err;
    std::set<std::string> failed;
    // After the summary, each line starts with the failed path, up to the first tab. A raw tab or
    // line break in a path would cut it short here, and the set would no longer match.
    for (std::string line; std::getline(lines, line);)
        failed.insert(line.substr(0, line.find('\t')));
    std::set<std::string> expected;
    // The path reported is the one in dst, where the folder could not be made, and it is escaped
    // as a whole.
    for (const auto& name : names) expected.insert(cli::escapeField(t.path("dst/" + name)));
    EXPECT_EQ(failed, expected) << run.err;
}

// What bash's printf '%b' makes of a field of the line output.
std::string printedByBash(const std::string& field) {
    TempTree scratch;
    scratch.file("field", field);
    // The field reaches bash through a file, so nothing in it needs quoting for the shells. The
    // outer shell sees only the path, which must hold no single quote; inside bash it is $0. Bash
    // is named because \xHH in %b is not part of POSIX printf.
    const std::string command =
        "bash -c 'printf %b \"$(cat \"$0\")\"' '" + scratch.path("field") + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string printed;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        printed.append(buffer, n);
    // pclose waits for the command and gives its status, so a failing bash shows up as such and
    // not just as a wrong name.
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return printed;
}

TEST_F(CliOutput, PrintfTurnsEveryEscapedNameBackIntoTheName) {
    // In the first name a "2" follows U+009B, giving \xc2\x9b2J in the output. It reads back
    // correctly because \x takes at most two hex digits. The no-break space and the umlaut are
    // there to pass through unescaped.
    const std::set<std::string> names = {
        "c1\u0085next\u009b2J.txt", "esc\x1b[31m.txt", "tab\there.txt",
        "line\nbreak.txt",          "back\\slash.txt", "nbsp\u00a0Bücher.txt"};
    for (const auto& name : names) t.file("src/" + name, "x");
    t.folder("dst");
    const auto run = cli({"check", t.path("src"), t.path("dst")});
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> printed;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find_first_of("\x1b\r"), std::string::npos) << line;
        EXPECT_EQ(line.find("\xc2\x85"), std::string::npos) << line;
        // The name is what follows the last tab, which holds only while tabs inside names are
        // escaped. For tab\there.txt the cut leaves the whole name, and bash turns \t back into
        // the tab.
        printed.insert(printedByBash(line.substr(line.rfind('\t') + 1)));
    }
    EXPECT_EQ(printed, names);
}

TEST_F(CliOutput, HelpSaysHowNamesAreWritten) {
    const auto help = cli({"--help"}).out;
    for (const char* text : {"-z, --null", "\\t für TAB", "\\n für Zeilenende", "\\xHH"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

#endif

// On a terminal the live line grows by how far a verified backup's proof is, and the summary
// counts the copies proven, its numbers written plain like the rest of the line; a backup
// that verifies nothing says nothing of it.
TEST(TerminalReport, TheLiveLineFollowsTheProofOfTheCopies) {
    // Both cases run the same calls except verifyingCopies, and the comparisons with verified
    // check that the proof's texts appear in one and are absent in the other.
    for (const bool verified : {false, true}) {
        std::ostringstream out, err;
        cli::TerminalReport report(out, err, false, true);
        report.resultsCleared();
        report.progressChanged(1);
        if (verified) report.verifyingCopies(12, 1340);
        report.refresh();
        // The summary passed in is default-made, so the 12 in the closing line has to come from
        // the earlier verifyingCopies call.
        report.finish(PassKind::Backup, PassSummary{});
        EXPECT_NE(err.str().find("\r1 Einträge, 0 Dateien kopiert, 0 Bytes"), std::string::npos);
        // 1340 must appear without a thousands separator.
        const bool told = err.str().find(", überprüfe 12 von 1340 Kopien") != std::string::npos;
        EXPECT_EQ(told, verified) << err.str();
        EXPECT_EQ(err.str().find("12 Kopien überprüft, 0 Fehler\n") != std::string::npos, verified)
            << err.str();
    }
}

}  // namespace
}  // namespace morvex
