/*
 * Feeds argument lists straight to the command line parser, without running the program or
 * touching a disk, and looks at what comes back. A valid list yields a value holding the command,
 * its operands and its options; a bad one ends in a UsageError. The cases need no order among
 * them, since they share nothing but a small helper.
 */
#include <gtest/gtest.h>

#include "cli/CommandLine.h"

namespace morvex::cli {
namespace {

// Lets a test write the words as a braced list. The program's own name is not among them: the
// first word is already the command.
CommandLine parse(std::vector<std::string> args) {
    return parseCommandLine(args);
}

TEST(CommandLine, Commands) {
    auto check = parse({"check", "/a", "/b"});
    EXPECT_EQ(check.command, Command::Check);
    EXPECT_EQ(check.operands, (std::vector<std::string>{"/a", "/b"}));

    auto job = parse({"backup", "--job", "Fotos", "--no-exceptions"});
    EXPECT_EQ(job.command, Command::Backup);
    EXPECT_EQ(job.job, "Fotos");
    EXPECT_TRUE(job.noExceptions);
    EXPECT_FALSE(job.gentle);
    EXPECT_TRUE(parse({"check", "--gentle", "/a", "/b"}).gentle);
    EXPECT_TRUE(parse({"backup", "--job", "Fotos", "--new-target"}).newTarget);
    EXPECT_TRUE(parse({"backup", "--verify", "/a", "/b"}).verify);
    EXPECT_TRUE(parse({"check", "--contents", "/a", "/b"}).contents);
    EXPECT_TRUE(parse({"backup", "--job", "Fotos", "--scheduled"}).scheduled);
    // `job` was parsed without these three, so an option not given stays false.
    EXPECT_FALSE(job.verify || job.contents || job.scheduled);
    // Three states, not two: with neither option, setVerify is empty, which keeps "not mentioned"
    // apart from an explicit "off".
    EXPECT_EQ(parse({"options", "--job", "Fotos", "--verify"}).setVerify, true);
    EXPECT_EQ(parse({"options", "--job", "Fotos", "--no-verify"}).setVerify, false);
    EXPECT_EQ(parse({"options", "--job", "Fotos"}).setVerify, std::nullopt);

    auto list = parse({"list", "--exceptions", "/m.txt", "/a"});
    EXPECT_EQ(list.exceptionsFile, "/m.txt");
    EXPECT_EQ(parse({"--version"}).command, Command::Version);
    EXPECT_EQ(parse({"--help"}).command, Command::Help);
}

TEST(CommandLine, DoubleDashEndsOptions) {
    // After "--" even "--job" is a plain operand and asks for no value.
    auto match = parse({"match", "--", "-*", "-x", "--job"});
    EXPECT_EQ(match.operands, (std::vector<std::string>{"-*", "-x", "--job"}));
    // A lone "-" is an operand too, with no "--" before it.
    EXPECT_EQ(parse({"match", "*", "-"}).operands, (std::vector<std::string>{"*", "-"}));
}

TEST(CommandLine, UsageErrors) {
    // Besides wrong counts and unknown words, these cover options the parser knows but the command
    // doesn't take, and pairs that exclude each other. A job stands in for both folders, so "--job
    // x /a /b" is refused. "--scheduled" needs a job and a backup: either one alone is not enough.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"sync", "/a", "/b"},
        {"check", "/a"},
        {"check", "/a", "/b", "/c"},
        {"check", "--job", "x", "/a", "/b"},
        {"check", "--job"},
        {"jobs", "--no-exceptions"},
        {"list"},
        {"match", "*"},
        {"match", "--exceptions", "f", "*", "a"},
        {"list", "--frobnicate", "/a"},
        {"list", "--exceptions", "f", "--no-exceptions", "/a"},
        {"list", "--gentle", "/a"},
        {"jobs", "--new-target"},
        {"schedule", "--gentle", "--list"},
        {"check", "--verify", "/a", "/b"},
        {"backup", "--contents", "/a", "/b"},
        {"list", "--contents", "/a"},
        {"backup", "--scheduled", "/a", "/b"},
        {"check", "--job", "Fotos", "--scheduled"},
        {"options"},
        {"options", "--job", ""},
        {"options", "--job", "Fotos", "/a"},
        {"options", "--job", "Fotos", "--verify", "--no-verify"},
        {"options", "--job", "Fotos", "--contents"},
        {"backup", "--no-verify", "/a", "/b"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(parseCommandLine(args), UsageError) << ::testing::PrintToString(args);
    }
}

// A timer's calendar line takes HH:MM only: an hour of one digit is written with two.
TEST(CommandLine, DailyTimesAreKeptAsHHMM) {
    const std::pair<std::string, std::string> cases[] = {
        {"3:30", "03:30"},  {"0:00", "00:00"},  {"9:05", "09:05"},
        {"03:30", "03:30"}, {"23:59", "23:59"},
    };
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(parse({"schedule", "--job", "Fotos", "--daily", given}).dailyTime, kept);
    // Only the hour may be short: "3:30" is padded, but "3:3" is refused.
    for (const char* refused : {"3:3", "3:60", "123:00", ":330", "3:30:0", "+3:30", "3.30"}) {
        EXPECT_THROW(parse({"schedule", "--job", "Fotos", "--daily", refused}), UsageError)
            << refused;
    }
}

}  // namespace
}  // namespace morvex::cli
