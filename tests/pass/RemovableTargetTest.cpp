// Backups onto the file systems of USB sticks, FAT and exFAT, mounted from an image through
// FUSE: what they can't hold (a link, a name with ':') is listed, and the rest is backed up.

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PassFixture.h"
#include "engine/platform/Drive.h"

namespace morvex::test {
namespace {

namespace fs = std::filesystem;

bool haveCommand(const std::string& name) {
    return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command; its first line of output, or nothing when it failed.
std::optional<std::string> shell(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::array<char, 512> line{};
    std::string first;
    if (std::fgets(line.data(), line.size(), pipe)) first = line.data();
    while (std::fgets(line.data(), line.size(), pipe)) {
    }
    if (::pclose(pipe) != 0) return std::nullopt;
    if (!first.empty() && first.back() == '\n') first.pop_back();
    return first;
}

enum class Format { Fat, ExFat };

// An image of the file system, made and mounted through FUSE for the object's life. When
// that is not possible here, skipReason() says why.
class MountedImage {
public:
    MountedImage(TempTree& tree, Format format) : folder_(tree.folder("stick")) {
        const std::string image = tree.file("stick.img");
        fs::resize_file(image, 64 << 20);
        if (!fs::exists("/dev/fuse")) {
            why_ = "/dev/fuse is missing";
        } else if (format == Format::Fat) {
            mountFat(image);
        } else {
            mountExFat(image);
        }
    }
    ~MountedImage() {
        if (mounted_) shell("fusermount -u " + folder_);
        if (!loop_.empty()) shell("losetup -d " + loop_);
    }
    MountedImage(const MountedImage&) = delete;
    MountedImage& operator=(const MountedImage&) = delete;

    const std::string& skipReason() const { return why_; }

private:
    void mountFat(const std::string& image) {
        if (!haveCommand("mkfs.vfat") || !haveCommand("fusefat")) {
            why_ = "mkfs.vfat (dosfstools) or fusefat is missing";
        } else if (!shell("mkfs.vfat " + image) ||
                   !shell("fusefat -o rw+ " + image + " " + folder_)) {
            why_ = "fusefat could not mount a FAT image";
        } else {
            mounted_ = true;
        }
    }
    void mountExFat(const std::string& image) {
        // As root, exfat-fuse mounts block devices only: a loop device stands in.
        if (!haveCommand("mkfs.exfat") || !haveCommand("mount.exfat-fuse")) {
            why_ = "mkfs.exfat (exfatprogs) or mount.exfat-fuse (exfat-fuse) is missing";
            return;
        }
        std::string device = image;
        if (::geteuid() == 0) {
            auto loop = shell("losetup -f --show " + image);
            if (!loop) {
                why_ = "no loop device for the exFAT image";
                return;
            }
            device = loop_ = *loop;
        }
        if (!shell("mkfs.exfat " + device) ||
            !shell("mount.exfat-fuse " + device + " " + folder_)) {
            why_ = "exfat-fuse could not mount an exFAT image";
        } else {
            mounted_ = true;
        }
    }

    std::string folder_;
    std::string loop_;
    std::string why_;
    bool mounted_ = false;
};

constexpr std::int64_t kTen = 1'700'000'000;

class RemovableTarget : public PassTest {
protected:
    // Backs up a tree with a link and a name FAT can't hold onto a fresh stick, twice.
    void backUpOnto(Format format) {
        TempTree stick;
        const MountedImage mounted(stick, format);
        if (!mounted.skipReason().empty()) GTEST_SKIP() << mounted.skipReason();
        tree.file("src/a.txt", "a", kTen);
        tree.file("src/sub/b.txt", "b", kTen);
        tree.file("src/zeit: 10 Uhr.txt", "a name FAT can't hold", kTen);
        tree.link("src/link", "a.txt");
        const std::string target = stick.path("stick");
        ASSERT_TRUE(workspace.sourceView().setDirectory(tree.path("src")));
        ASSERT_TRUE(workspace.targetView().setDirectory(target));
        workspace.show();
        const auto first = runShown(PassKind::Backup);
        Strings failed;
        for (const auto& failure : first.failures) failed.push_back(failure.path);
        std::sort(failed.begin(), failed.end());
        EXPECT_EQ(failed, (Strings{target + "/link", target + "/zeit: 10 Uhr.txt"}));
        EXPECT_EQ(stick.read("stick/a.txt"), "a");
        EXPECT_EQ(stick.read("stick/sub/b.txt"), "b");

        // A newer source replaces its copy; what was copied compares equal.
        tree.file("src/a.txt", "newer", kTen + 60);
        const auto second = runShown(PassKind::Backup);
        EXPECT_EQ(second.failures.size(), 2u);
        EXPECT_EQ(rows(), (Rows{{"neuer", "src", "a.txt"},
                                {"neu", "src", "link"},
                                {"neu", "src", "zeit: 10 Uhr.txt"}}));
        EXPECT_EQ(stick.read("stick/a.txt"), "newer");
        // The older copy, with no hard link to give it a second name, moved into the run's
        // versions folder.
        const auto listed = stick.list("stick");
        ASSERT_EQ(listed.size(), 6u);
        EXPECT_EQ(listed[0], ".morvex-versionen/");
        EXPECT_EQ(listed[2], listed[1] + "a.txt");
        EXPECT_EQ(stick.read("stick/" + listed[2]), "a");
        EXPECT_EQ(stick.time("stick/" + listed[2]), kTen);
        EXPECT_EQ(Strings(listed.begin() + 3, listed.end()),
                  (Strings{"a.txt", "sub/", "sub/b.txt"}));
        EXPECT_EQ(second.versions.kept, 1u);
        // Off the stick before it goes.
        workspace.targetView().setDirectory(tree.root());
    }
};

TEST_F(RemovableTarget, FatTakesEverythingItCanHoldAndTheRestIsListed) {
    backUpOnto(Format::Fat);
}

TEST_F(RemovableTarget, ExFatTakesEverythingItCanHoldAndTheRestIsListed) {
    backUpOnto(Format::ExFat);
}

// FAT keeps no holes, and some of its drivers refuse to lengthen a file by truncating it: a
// sparse file still arrives whole, holes written as zeros.
TEST_F(RemovableTarget, ASparseFileArrivesWholeWithItsHolesAsZeros) {
    tree.file("src/sparse.img");
    fs::resize_file(tree.path("src/sparse.img"), 1 << 20);
    {
        std::fstream data(tree.path("src/sparse.img"),
                          std::ios::in | std::ios::out | std::ios::binary);
        data.seekp(256 << 10);
        data << std::string(4096, 'd');
    }
    tree.setTime("src/sparse.img", kTen);
    for (const auto format : {Format::Fat, Format::ExFat}) {
        SCOPED_TRACE(format == Format::Fat ? "FAT" : "exFAT");
        TempTree stick;
        const MountedImage mounted(stick, format);
        if (!mounted.skipReason().empty()) GTEST_SKIP() << mounted.skipReason();
        ASSERT_TRUE(workspace.sourceView().setDirectory(tree.path("src")));
        ASSERT_TRUE(workspace.targetView().setDirectory(stick.path("stick")));
        workspace.show();
        EXPECT_TRUE(runShown(PassKind::Backup).failures.empty());
        EXPECT_EQ(stick.read("stick/sparse.img"), tree.read("src/sparse.img"));
        EXPECT_TRUE(runShown(PassKind::Backup).failures.empty());
        EXPECT_TRUE(rows().empty());
        workspace.targetView().setDirectory(tree.root());
    }
}

// FAT and exFAT keep local time: after a change of daylight saving time every copy reads an
// hour off its source. Such a copy of its source's size is equal; one of another size, or an
// hour off on a file system that keeps UTC, is what it always was.
TEST_F(RemovableTarget, AnHourOffOnFatWithTheSameSizeIsEqual) {
    constexpr std::int64_t kHour = 60 * 60;
    tree.file("src/later.txt", "later", kTen);
    tree.file("src/earlier.txt", "earlier", kTen);
    tree.file("src/other size.txt", "other size", kTen);
    tree.file("src/other size, earlier.txt", "other size, earlier", kTen);
    const auto shift = [](TempTree& target, const std::string& folder) {
        target.setTime(folder + "/later.txt", kTen + kHour);
        target.setTime(folder + "/earlier.txt", kTen - kHour);
        // Longer than the copy: fusefat doesn't shorten a file written anew.
        target.file(folder + "/other size.txt", "a longer text than the source's", kTen + kHour);
        target.file(folder + "/other size, earlier.txt", "a longer text than the source's",
                    kTen - kHour);
    };
    const Rows differ = {{"neuer", "src", "other size, earlier.txt"},
                         {"anders", "src", "other size.txt"}};
    // Where times are UTC, an hour is an hour.
    const auto local = platform::openFolder(tree.path("dst"));
    ASSERT_TRUE(local.ok());
    EXPECT_FALSE(platform::keepsLocalTime(*local));
    run(PassKind::Backup);
    shift(tree, "dst");
    run(PassKind::Check);
    EXPECT_EQ(rows(), (Rows{{"neuer", "src", "earlier.txt"},
                            {"anders", "src", "later.txt"},
                            {"neuer", "src", "other size, earlier.txt"},
                            {"anders", "src", "other size.txt"}}));
    for (const auto format : {Format::Fat, Format::ExFat}) {
        SCOPED_TRACE(format == Format::Fat ? "FAT" : "exFAT");
        TempTree stick;
        const MountedImage mounted(stick, format);
        if (!mounted.skipReason().empty()) GTEST_SKIP() << mounted.skipReason();
        const auto folder = platform::openFolder(stick.path("stick"));
        ASSERT_TRUE(folder.ok());
        EXPECT_TRUE(platform::keepsLocalTime(*folder));
        ASSERT_TRUE(workspace.sourceView().setDirectory(tree.path("src")));
        ASSERT_TRUE(workspace.targetView().setDirectory(stick.path("stick")));
        workspace.show();
        EXPECT_TRUE(runShown(PassKind::Backup).failures.empty());
        shift(stick, "stick");
        EXPECT_TRUE(runShown(PassKind::Check).failures.empty());
        EXPECT_EQ(rows(), differ);
        // A backup replaces only the one whose source is newer, and keeps nothing else.
        const auto backup = runShown(PassKind::Backup);
        EXPECT_EQ(rows(), (Rows{{"neuer", "src", "other size, earlier.txt"}}));
        EXPECT_EQ(backup.versions.kept, 1u);
        EXPECT_EQ(stick.time("stick/later.txt"), kTen + kHour);
        workspace.targetView().setDirectory(tree.root());
    }
}

}  // namespace
}  // namespace morvex::test
