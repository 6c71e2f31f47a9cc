#include <gtest/gtest.h>

#include "cli/CommandLine.h"

namespace morvex::cli {
namespace {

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

    auto list = parse({"list", "--exceptions", "/m.txt", "/a"});
    EXPECT_EQ(list.exceptionsFile, "/m.txt");
    EXPECT_EQ(parse({"--version"}).command, Command::Version);
    EXPECT_EQ(parse({"--help"}).command, Command::Help);
}

TEST(CommandLine, DoubleDashEndsOptions) {
    auto match = parse({"match", "--", "-*", "-x", "--job"});
    EXPECT_EQ(match.operands, (std::vector<std::string>{"-*", "-x", "--job"}));
    EXPECT_EQ(parse({"match", "*", "-"}).operands, (std::vector<std::string>{"*", "-"}));
}

TEST(CommandLine, UsageErrors) {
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
    };
    for (const auto& args : bad) {
        EXPECT_THROW(parseCommandLine(args), UsageError) << ::testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace morvex::cli
