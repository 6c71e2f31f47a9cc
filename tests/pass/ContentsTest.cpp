// The passes that read what files hold: a check by contents, which finds a file changed with
// its size and time kept, and a backup that reads its copies back from the disk and finds
// one damaged after it was written.

#include <filesystem>
#include <fstream>

#include "PassFixture.h"
#include "engine/pass/ContentDigest.h"
#include "engine/pass/CopyVerification.h"
#include "words/PassWords.h"

namespace morvex::test {
namespace {

constexpr std::int64_t kTen = 1'700'000'000;
constexpr unsigned kSeveral = 4;

// Changes one byte in the middle of the file, keeping its size and time, as a failing disk
// or cable would.
void damage(TempTree& tree, const std::string& relative) {
    const std::int64_t time = tree.time(relative);
    std::fstream file(tree.path(relative), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(tree.path(relative)) / 2));
    file.put('#');
    file.close();
    tree.setTime(relative, time);
}

struct ContentsCase {
    const char* name;
    const char* source;
    const char* target;
    bool found;  // "inhalt"
};

void PrintTo(const ContentsCase& c, std::ostream* os) {
    *os << c.name;
}

const ContentsCase kContentsCases[] = {
    {"Equal", "same bytes", "same bytes", false},
    {"OneByteChanged", "same bytes", "same bytez", true},
    {"OtherSize", "short", "longer", true},
    {"BothEmpty", "", "", false},
    {"OneEmpty", "", "x", true},
    {"LargerThanOnePiece", nullptr, nullptr, true},
};

class ContentsTest : public PassTest, public ::testing::WithParamInterface<ContentsCase> {};

// Equal times on both sides: only reading tells. A check by times alone finds nothing.
TEST_P(ContentsTest, ACheckByContentsFindsWhatTheTimesHide) {
    const auto& c = GetParam();
    std::string source = c.source ? c.source : std::string(3 << 20, 'a');
    std::string target = c.target ? c.target : source;
    if (!c.target) target[(2 << 20) + 7] = 'b';
    tree.file("src/f", source, kTen);
    tree.file("dst/f", target, kTen + 1);
    for (const unsigned threads : {1u, kSeveral}) {
        SCOPED_TRACE(threads);
        options.threads = threads;
        options.contents = true;
        auto summary = run(PassKind::Check);
        EXPECT_TRUE(summary.failures.empty());
        EXPECT_EQ(rows(), (c.found ? Rows{{"inhalt", "src", "f"}} : Rows{}));
        options.contents = false;
        summary = run(PassKind::Check);
        EXPECT_TRUE(rows().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ContentsTest, ::testing::ValuesIn(kContentsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files of other times are "neuer" or "anders" as ever, never read; those of equal times
// are, in every folder, and found in the walk's order.
TEST_F(PassTest, ACheckByContentsReportsInTheWalksOrder) {
    tree.file("src/a/newer", "x", kTen);
    tree.file("dst/a/newer", "y", kTen - 60);
    tree.file("src/a/same", "x", kTen);
    tree.file("dst/a/same", "x", kTen);
    tree.file("src/a/z", "x", kTen);
    tree.file("dst/a/z", "y", kTen);
    tree.file("src/b", "1", kTen);
    tree.file("dst/b", "2", kTen);
    options.contents = true;
    const auto summary = run(PassKind::Check);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(rows(), (Rows{{"neuer", "src/a", "newer"}, {"inhalt", "src/a", "z"},
                            {"inhalt", "src", "b"}}));
}

#ifndef _WIN32
// A link's contents are its text, never what it points at.
TEST_F(PassTest, ACheckByContentsComparesLinksByTheirText) {
    tree.file("src/a", "same", kTen);
    tree.file("dst/a", "same", kTen);
    tree.file("dst/b", "same", kTen);
    for (const auto& [link, text] : {std::pair{"src/l", "a"}, {"dst/l", "b"}, {"src/m", "a"},
                                     {"dst/m", "a"}}) {
        tree.link(link, text);
        tree.setTime(link, kTen);
    }
    options.contents = true;
    const auto summary = run(PassKind::Check);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(rows(), (Rows{{"inhalt", "src", "l"}}));
}
#endif

// Named "AnUnreadable..." to run once more without root's rights, which read every file.
TEST_F(PassTest, AnUnreadableFileIsAFailureOfACheckByContentsNeverEqual) {
    if (const auto why = whyPermissionsCantBeTested(); !why.empty()) GTEST_SKIP() << why;
    for (const char* side : {"src", "dst"}) {
        SCOPED_TRACE(side);
        tree.file("src/f", "same", kTen);
        tree.file("dst/f", "same", kTen);
        tree.setMode(std::string(side) + "/f", 0);
        options.contents = true;
        const auto summary = run(PassKind::Check);
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(failedPaths(summary), (Strings{std::string(side) + "/f"}));
        ASSERT_EQ(summary.failures.size(), 1u);
        EXPECT_EQ(summary.failures[0].kind, FailureKind::ContentsUnreadable);
        tree.setMode(std::string(side) + "/f", 0644);
    }
}

// The copies damaged between the flush and their proof are listed in the order copied, lose
// their source's time, and the next backup copies them again; the others stay proven.
TEST_F(PassTest, ACopyDamagedAfterTheFlushIsAFailureAndCopiedAgain) {
    for (const char* folder : {"a", "b", "c"}) {
        for (const char* name : {"one", "two", "three"}) {
            tree.file(std::string("src/") + folder + "/" + name, std::string(5000, *name), kTen);
        }
    }
    tree.file("src/b/two", std::string(3 << 20, 't'), kTen);
    const Strings damaged{"dst/a/two", "dst/b/two", "dst/c/one"};
    options.verify = true;
    for (const unsigned threads : {1u, kSeveral}) {
        SCOPED_TRACE(threads);
        options.threads = threads;
        std::filesystem::remove_all(tree.path("dst"));
        tree.folder("dst");
        recorder.onVerifying = [&] {
            for (const auto& path : damaged) damage(tree, path);
        };
        auto summary = run(PassKind::Backup);
        recorder.onVerifying = nullptr;
        EXPECT_EQ(failedPaths(summary), damaged);
        for (const auto& failure : summary.failures) {
            EXPECT_EQ(failure.kind, FailureKind::VerifyFailed);
            EXPECT_EQ(failureReason(failure), "Überprüfung fehlgeschlagen");
        }
        EXPECT_EQ(tree.time("dst/a/two"), kUnprovenCopyTime.seconds);
        EXPECT_EQ(tree.time("dst/a/one"), kTen);
        // Told before the first copy and after each, the damaged ones included.
        ASSERT_EQ(recorder.verifying.size(), 10u);
        using Told = std::pair<std::uint64_t, std::uint64_t>;
        for (std::uint64_t i = 0; i <= 9; ++i) EXPECT_EQ(recorder.verifying[i], Told(i, 9));
        summary = run(PassKind::Backup);
        EXPECT_TRUE(summary.failures.empty());
        EXPECT_EQ(recorder.verifying.back(), Told(3, 3));
        EXPECT_EQ(rows(), (Rows{{"neuer", "src/a", "two"},
                                {"neuer", "src/b", "two"},
                                {"neuer", "src/c", "one"}}));
        expectSameTree("src", "dst");
    }
}

// Read from the disk or through the cache, the same bytes give the same digest; a file that
// isn't there gives none.
TEST(ContentDigest, TellsEqualContentsWhereverTheyAreReadFrom) {
    TempTree t;
    t.file("a", std::string(3 << 20, 'a'));
    t.file("b", std::string(3 << 20, 'a'));
    t.file("c", std::string(3 << 20, 'a') + "c");
    const auto a = contentDigest(t.path("a"), platform::ReadFrom::Disk, nullptr);
    const auto b = contentDigest(t.path("b"), platform::ReadFrom::Cache, nullptr);
    const auto c = contentDigest(t.path("c"), platform::ReadFrom::Disk, nullptr);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->size, std::uint64_t{3} << 20);
    EXPECT_NE(a->hash, c->hash);
    EXPECT_FALSE(contentDigest(t.path("missing"), platform::ReadFrom::Disk, nullptr));
}

}  // namespace
}  // namespace morvex::test
