/*
 * Points both views at folders of a temporary tree, runs a whole pass with the recorder listening,
 * then rereads the listings. Afterwards rows come from the recorder, failures from the summary and
 * file contents from the disk. Paths are made relative to the temporary folder, so that
 * expectations hold wherever it lies.
 */
#include "PassFixture.h"

#include <filesystem>

#include "engine/pass/VersionNames.h"
#include "words/PassWords.h"

namespace fs = std::filesystem;

namespace morvex::test {

PassTest::PassTest() {
    tree.folder("src");
    tree.folder("dst");
}

void PassTest::setViews(std::string_view source, std::string_view target) {
    ASSERT_TRUE(workspace.sourceView().setDirectory(tree.path(source)));
    ASSERT_TRUE(workspace.targetView().setDirectory(tree.path(target)));
    workspace.show();
}

PassSummary PassTest::run(PassKind kind, std::string_view source, std::string_view target) {
    setViews(source, target);
    return runShown(kind);
}

PassSummary PassTest::runShown(PassKind kind) {
    PassOptions asked = options;
    asked.kind = kind;
    PassSummary summary = Passes::run(workspace.passRequest(asked), recorder);
    // A pass that throws skips this, so a test of an error sees the listings as the pass itself
    // left them.
    workspace.reread();
    return summary;
}

Rows PassTest::rows() const {
    Rows rows;
    for (std::size_t index = 0; index < recorder.results.count(); ++index) {
        const ResultRow row = recorder.results.row(index);
        const auto folder =
            nativePath(row.folder).lexically_relative(nativePath(tree.root())).generic_string();
        rows.emplace_back(std::string(kindText(row.kind)), folder, std::string(row.name));
    }
    return rows;
}

Strings PassTest::failedPaths(const PassSummary& summary) const {
    Strings paths;
    for (const auto& failure : summary.failures) {
        EXPECT_FALSE(failureReason(failure).empty()) << failure.path;
        paths.push_back(
            nativePath(failure.path).lexically_relative(nativePath(tree.root())).generic_string());
    }
    return paths;
}

// The versions folder a backup keeps replaced files in is its own, no part of the copy.
Strings PassTest::copiedEntries(std::string_view folder) const {
    auto entries = tree.list(folder);
    // The slash keeps the match exact: the folder's own entry and all below it go, while a name
    // that merely begins alike stays.
    std::erase_if(entries, [](const std::string& entry) {
        return entry.starts_with(std::string(kVersionsFolder) + "/");
    });
    return entries;
}

void PassTest::expectSameTree(std::string_view a, std::string_view b) const {
    const auto entries = copiedEntries(a);
    // Unequal lists end the comparison here, because the loop looks up each entry of `a` under `b`
    // too.
    ASSERT_EQ(entries, copiedEntries(b));
    for (const auto& entry : entries) {
        // Of a folder only the presence is compared, not its time or mode.
        if (entry.ends_with("/")) continue;
        const auto pa = std::string(a) + "/" + entry, pb = std::string(b) + "/" + entry;
        EXPECT_EQ(tree.time(pa), tree.time(pb)) << entry;
        // Links are compared by the path they hold, so one that leads nowhere compares as well.
        if (fs::is_symlink(tree.path(pa))) {
            EXPECT_EQ(fs::read_symlink(tree.path(pa)), fs::read_symlink(tree.path(pb))) << entry;
        } else {
            EXPECT_EQ(tree.read(pa), tree.read(pb)) << entry;
            if (kPermissionBits) {
                EXPECT_EQ(tree.mode(pa), tree.mode(pb)) << entry;
            }
        }
    }
}

}  // namespace morvex::test
