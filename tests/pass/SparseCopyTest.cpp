// A backup keeps a sparse file sparse: only the stretches that hold data are written, the
// holes stay holes, and the copy reads back byte for byte like its source.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PassFixture.h"

namespace morvex::test {
namespace {

constexpr std::int64_t kTen = 1'700'000'000;
constexpr off_t kMiB = 1 << 20;
constexpr off_t kBlock = 4096;

struct Stretch {
    off_t offset;
    off_t length;
};

struct SparseCase {
    const char* name;
    off_t size;
    std::vector<Stretch> data;
};

// Writes a file of `size` bytes that holds data only in the given stretches.
void writeSparse(const std::string& path, const SparseCase& c) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    for (const auto& stretch : c.data) {
        const std::string bytes(static_cast<size_t>(stretch.length),
                                static_cast<char>('a' + stretch.offset % 23));
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), stretch.offset), stretch.length);
    }
    ASSERT_EQ(::ftruncate(fd, c.size), 0);
    ASSERT_EQ(::close(fd), 0);
}

off_t allocated(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return static_cast<off_t>(st.st_blocks) * 512;
}

void PrintTo(const SparseCase& c, std::ostream* os) {
    *os << c.name;
}

class SparseCopyTest : public PassTest, public ::testing::WithParamInterface<SparseCase> {};

TEST_P(SparseCopyTest, ABackupWritesOnlyTheDataOfASparseFile) {
    const auto& c = GetParam();
    const auto source = tree.path("src/big.img");
    writeSparse(source, c);
    off_t data = 0;
    for (const auto& stretch : c.data) data += stretch.length;
    if (allocated(source) > data + 16 * kBlock) {
        GTEST_SKIP() << "the temporary folder's file system keeps no holes";
    }
    tree.setTime("src/big.img", kTen);

    const auto summary = run(PassKind::Backup);

    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(rows(), (Rows{{"neu", "src", "big.img"}}));
    EXPECT_EQ(tree.read("dst/big.img"), tree.read("src/big.img"));
    EXPECT_EQ(tree.time("dst/big.img"), kTen);
    EXPECT_LE(allocated(tree.path("dst/big.img")), data + 16 * kBlock);
    // A second pass finds the copy equal: holes changed neither its size nor its time.
    EXPECT_TRUE(run(PassKind::Backup).failures.empty());
    EXPECT_TRUE(rows().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SparseCopyTest,
    ::testing::Values(SparseCase{"BlockInTheMiddle", 4 * kMiB, {{2 * kMiB, kBlock}}},
                      SparseCase{"BlockAtTheStart", 4 * kMiB, {{0, kBlock}}},
                      SparseCase{"BlockAtTheEnd", 4 * kMiB, {{4 * kMiB - kBlock, kBlock}}},
                      SparseCase{"OnlyAHole", 4 * kMiB, {}},
                      SparseCase{"SeveralBlocks",
                                 8 * kMiB,
                                 {{kBlock, kBlock}, {3 * kMiB, 2 * kBlock}, {7 * kMiB, kBlock}}},
                      SparseCase{"NoHoleAtAll", 3 * kBlock, {{0, 3 * kBlock}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Holes are skipped, not read: a source cut short inside a hole must still fail its copy.
TEST_F(PassTest, ASparseSourceCutInsideAHoleWhileCopiedLeavesNoCopyUnderItsName) {
    const auto source = tree.path("src/big.img");
    writeSparse(source, {"cut", 8 * kMiB, {{0, kBlock}, {6 * kMiB, kBlock}}});
    tree.setTime("src/big.img", kTen);
    recorder.onCopyAdvanced = [&](std::uint64_t) {
        ASSERT_EQ(::truncate(source.c_str(), 3 * kMiB), 0);
    };

    const auto summary = run(PassKind::Backup);

    EXPECT_EQ(failedPaths(summary), (Strings{"src/big.img"}));
    EXPECT_EQ(tree.list("dst"), Strings{});
}

}  // namespace
}  // namespace morvex::test
