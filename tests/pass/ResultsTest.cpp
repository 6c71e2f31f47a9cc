/*
 * Tests the store of a pass's result rows by adding rows and reading them back by index, in the
 * order they were added. Each test fills its own Results, and two of them share a generated list
 * of rows that imitates a folder walk. Besides comparing contents, some tests compare the data
 * pointers of the returned views, which shows whether text moved or was stored twice. Names longer
 * than one text block cover the case where a text can't fit in an ordinary block.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/pass/Results.h"
#include "engine/text/TextStore.h"

namespace morvex {
namespace {

constexpr std::size_t kBlock = TextStore::kBlockSize;

// A text of `size` bytes that differs from its neighbours, so that one written over
// another shows.
std::string textOf(std::size_t size, std::size_t index) {
    std::string text(size, static_cast<char>('a' + index % 26));
    // A size of 0 gives an empty text and a size of 1 the bare letter. Longer texts end in '!', so
    // a lost or overwritten last byte shows: size 4, index 1 gives "bbb!".
    if (size > 1) text.back() = '!';
    return text;
}

TEST(Results, PathsJoinFolderAndNameAlsoUnderTheRoot) {
#ifdef _WIN32
    const char* const folders[] = {"C:\\Users\\anna", "C:\\"};
    const char* const paths[] = {"C:\\Users\\anna\\Brief.doc", "C:\\\\swap.img"};
#else
    // The separator is added even when the folder already ends in one, so the root gives
    // "//swap.img".
    const char* const folders[] = {"/home/anna", "/"};
    const char* const paths[] = {"/home/anna/Brief.doc", "//swap.img"};
#endif
    Results results;
    results.add(ResultKind::New, folders[0], "Brief.doc");
    results.add(ResultKind::Newer, folders[1], "swap.img");
    EXPECT_EQ(results.path(0), paths[0]);
    EXPECT_EQ(results.path(1), paths[1]);
}

// Rows as the walk adds them: a folder's rows together, the parent's resumed after a
// subfolder, names of every length, many blocks' worth.
struct Added {
    ResultKind kind;
    std::string folder;
    std::string name;
};

std::vector<Added> walkLikeRows() {
    const std::string parent = "/home/anna/Fotos", child = parent + "/Urlaub 2024";
    std::vector<Added> rows;
    // Rows 0 to 2999 lie in the parent, 3000 to 5999 in the child, and from 6000 in the parent
    // again.
    const auto folderOf = [&](std::size_t i) { return i < 3000 || i >= 6000 ? parent : child; };
    for (std::size_t i = 0; i < 9000; ++i) {
        const auto kind = static_cast<ResultKind>(i % 3);
        // The filler is 0 to 39 bytes long: row 40 is "IMG_40", row 42 "IMG_42q!".
        rows.push_back({kind, folderOf(i), "IMG_" + std::to_string(i) + textOf(i % 40, i)});
    }
    rows.push_back({ResultKind::New, parent, ""});
    rows.push_back({ResultKind::New, parent, textOf(kBlock + 100, 1)});
    rows.push_back({ResultKind::Newer, child, "zuletzt.jpg"});
    return rows;
}

TEST(Results, RowsReadBackAsAddedAndTheirViewsStayValid) {
    const auto added = walkLikeRows();
    Results results;
    std::vector<ResultRow> given;
    // The views from each add are kept while thousands more rows follow, so storage that moved its
    // text would leave them dangling.
    for (const auto& row : added) given.push_back(results.add(row.kind, row.folder, row.name));
    ASSERT_EQ(results.count(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        const ResultRow row = results.row(i);
        EXPECT_EQ(row.kind, added[i].kind) << i;
        EXPECT_EQ(row.folder, added[i].folder) << i;
        EXPECT_EQ(row.name, added[i].name) << i;
        // Equal contents would not be enough here: the same address proves that the early view
        // still points at the stored text.
        EXPECT_EQ(given[i].folder.data(), row.folder.data()) << i;
        EXPECT_EQ(given[i].name.data(), row.name.data()) << i;
    }
    EXPECT_THROW(results.row(added.size()), std::out_of_range);
}

TEST(Results, RowsOfOneFolderAddedTogetherShareItsText) {
    Results results;
    results.add(ResultKind::New, "/a", "1");
    results.add(ResultKind::New, "/a", "2");
    results.add(ResultKind::New, "/a/b", "3");
    results.add(ResultKind::New, "/a", "4");
    EXPECT_EQ(results.row(0).folder.data(), results.row(1).folder.data());
    EXPECT_NE(results.row(1).folder.data(), results.row(2).folder.data());
    // Only the content is checked: whether a folder resumed after another shares the first copy is
    // left open.
    EXPECT_EQ(results.row(3).folder, "/a");
}

TEST(Results, ManyFoldersKeepTheirOwnRows) {
    Results results;
    for (int folder = 0; folder < 20000; ++folder) {
        const std::string path = "/daten/" + std::to_string(folder);
        results.add(ResultKind::New, path, "a");
        results.add(ResultKind::Newer, path, std::to_string(folder));
    }
    ASSERT_EQ(results.count(), 40000u);
    for (int folder = 0; folder < 20000; ++folder) {
        // Each folder has two rows, so folder 7 owns rows 14 and 15, and the second is named "7".
        const auto second = results.row(2 * static_cast<std::size_t>(folder) + 1);
        ASSERT_EQ(second.folder, "/daten/" + std::to_string(folder));
        ASSERT_EQ(second.name, std::to_string(folder));
    }
}

TEST(Results, ClearedResultsHoldNothingOfTheEarlierPassAndFillAgain) {
    Results results;
    for (const auto& row : walkLikeRows()) results.add(row.kind, row.folder, row.name);
    results.clear();
    EXPECT_EQ(results.count(), 0u);
    EXPECT_THROW(results.row(0), std::out_of_range);
    results.add(ResultKind::Different, "/neu", "b.txt");
    // A name longer than a block must also work as storage is filled again after clearing.
    results.add(ResultKind::New, "/neu", textOf(kBlock + 1, 2));
    ASSERT_EQ(results.count(), 2u);
    EXPECT_EQ(results.row(0).kind, ResultKind::Different);
    EXPECT_EQ(results.row(0).folder, "/neu");
    EXPECT_EQ(results.row(0).name, "b.txt");
    EXPECT_EQ(results.row(1).name, textOf(kBlock + 1, 2));
}

}  // namespace
}  // namespace morvex
