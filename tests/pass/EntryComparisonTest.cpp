// What a pass makes of a source file and the target's entry of its name: a table of the
// times and failures that can meet.

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "engine/pass/EntryComparison.h"

namespace morvex {
namespace {

using platform::EntryInfo;
using platform::Result;
using platform::SysError;

constexpr std::int64_t kTen = 1'700'000'000;  // an even second

Result<EntryInfo> fileAt(std::int64_t seconds, std::int32_t nanoseconds = 0) {
    EntryInfo info{};
    info.kind = platform::EntryKind::File;
    info.modified = {seconds, nanoseconds};
    return info;
}

Result<EntryInfo> failed(int code) {
    return SysError{"lstat", "/x", code};
}

TEST(EntryComparison, GivesTheVerdictOfEachPair) {
    struct Case {
        const char* what;
        Result<EntryInfo> source;
        Result<EntryInfo> target;
        Verdict verdict;
    };
    const Case cases[] = {
        {"equal times", fileAt(kTen), fileAt(kTen), Verdict::Same},
        {"the odd second counts as the even one before", fileAt(kTen + 1, 999'999'999),
         fileAt(kTen), Verdict::Same},
        {"two seconds later", fileAt(kTen + 2), fileAt(kTen), Verdict::Newer},
        {"two seconds earlier", fileAt(kTen), fileAt(kTen + 2), Verdict::Older},
        {"before 1970, a step apart", fileAt(-1), fileAt(-3), Verdict::Newer},
        {"target gone", fileAt(kTen), failed(ENOENT), Verdict::New},
        {"target unreadable", fileAt(kTen), failed(EACCES), Verdict::TargetFailed},
        {"source unreadable", failed(EACCES), fileAt(kTen), Verdict::SourceFailed},
        {"source gone, target gone too", failed(ENOENT), failed(ENOENT), Verdict::SourceFailed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareEntries(c.source, c.target), c.verdict) << c.what;
    }
}

Result<EntryInfo> sized(Result<EntryInfo> entry, std::uint64_t size) {
    entry->size = size;
    return entry;
}

// On a target that keeps local time (FAT, exFAT), an hour either way with the same size is
// a change of daylight saving time, not of the file; anything else counts as before, and
// nowhere else does an hour count at all.
TEST(EntryComparison, AnHourApartWithTheSameSizeIsTheSameOnlyWhereTimesAreLocal) {
    constexpr std::int64_t kHour = 60 * 60;
    struct Case {
        const char* what;
        Result<EntryInfo> source;
        Result<EntryInfo> target;
        Verdict local;
        Verdict elsewhere;
    };
    const Case cases[] = {
        {"source an hour later", sized(fileAt(kTen + kHour), 5), sized(fileAt(kTen), 5),
         Verdict::Same, Verdict::Newer},
        {"source an hour earlier", sized(fileAt(kTen - kHour), 5), sized(fileAt(kTen), 5),
         Verdict::Same, Verdict::Older},
        {"an hour and an odd second, in one step", sized(fileAt(kTen + kHour + 1), 5),
         sized(fileAt(kTen), 5), Verdict::Same, Verdict::Newer},
        {"an hour and a step later", sized(fileAt(kTen + kHour + 2), 5), sized(fileAt(kTen), 5),
         Verdict::Newer, Verdict::Newer},
        {"a step short of an hour earlier", sized(fileAt(kTen - kHour + 2), 5),
         sized(fileAt(kTen), 5), Verdict::Older, Verdict::Older},
        {"an hour later, another size", sized(fileAt(kTen + kHour), 6), sized(fileAt(kTen), 5),
         Verdict::Newer, Verdict::Newer},
        {"an hour earlier, another size", sized(fileAt(kTen - kHour), 6), sized(fileAt(kTen), 5),
         Verdict::Older, Verdict::Older},
        {"two hours later", sized(fileAt(kTen + 2 * kHour), 5), sized(fileAt(kTen), 5),
         Verdict::Newer, Verdict::Newer},
        {"equal times", sized(fileAt(kTen), 5), sized(fileAt(kTen), 6), Verdict::Same,
         Verdict::Same},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareEntries(c.source, c.target, true), c.local) << c.what;
        EXPECT_EQ(compareEntries(c.source, c.target, false), c.elsewhere) << c.what;
    }
}

}  // namespace
}  // namespace morvex
