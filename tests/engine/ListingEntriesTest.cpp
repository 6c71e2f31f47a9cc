#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/listing/FolderListing.h"
#include "engine/listing/ListingEntries.h"
#include "engine/listing/ListingOrder.h"
#include "engine/text/TextStore.h"
#include "support/TempTree.h"

namespace morvex {
namespace {

using test::TempTree;
using Strings = std::vector<std::string>;

constexpr std::size_t kBlock = TextStore::kBlockSize;

// A text of `size` bytes that differs from its neighbours, so that one written over
// another shows.
std::string textOf(std::size_t size, std::size_t index) {
    std::string text(size, static_cast<char>('a' + index % 26));
    if (size > 1) text.back() = '!';
    return text;
}

Strings sortedInListingOrder(Strings names) {
    std::sort(names.begin(), names.end(), listingLess);
    return names;
}

// Each text takes its bytes and one for the NUL after it.
TEST(TextStore, KeepsEachTextWholeInOneBlockThatNeverMoves) {
    struct Case {
        const char* name;
        std::vector<std::size_t> sizes;
        std::vector<std::uint16_t> blocks;  // where each text is expected
    };
    const Case cases[] = {
        {"short texts share a block", {1, 200, 3}, {0, 0, 0}},
        {"exactly filling a block", {kBlock - 11, 9, 1}, {0, 0, 1}},
        {"never split at the block's end", {kBlock - 4, 4, 2}, {0, 1, 1}},
        {"a whole block long with its NUL", {kBlock - 1, 1}, {0, 1}},
        {"longer than a block, own block", {10, kBlock, 10}, {0, 1, 2}},
        {"longer than a block first", {3 * kBlock, 5, 0, 7}, {0, 1, 1, 1}},
        {"empty texts", {0, 0, 5, 0}, {0, 0, 0, 0}},
        {"an empty text needs its NUL's byte", {kBlock - 1, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextStore store;
        Strings texts;
        std::vector<TextStore::Spot> spots;
        std::vector<const char*> starts;
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            texts.push_back(textOf(c.sizes[i], i));
            spots.push_back(store.add(texts.back()));
            starts.push_back(store.view(spots.back()).data());
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const CStringView view = store.view(spots[i]);
            EXPECT_EQ(spots[i].block, c.blocks[i]) << i;
            EXPECT_EQ(view, texts[i]) << i;
            EXPECT_EQ(view.data(), starts[i]) << i;
            EXPECT_EQ(view.c_str()[view.size()], '\0') << i;
        }
    }
}

TEST(TextStore, PartsAreStoredAsOneText) {
    TextStore store;
    const auto spot = store.add({"[", "Fotos 2024", "]"});
    EXPECT_EQ(store.view(spot), "[Fotos 2024]");
}

// A rewound store fills its blocks again from the first; a text still begins within the
// first kBlockSize bytes of a larger block kept from a long text, or its place would not
// fit in four bytes.
TEST(TextStore, RewoundStoreFillsTheBlocksItKept) {
    TextStore store;
    const auto first = store.add(textOf(3 * kBlock, 0));
    const char* const kept = store.view(first).data();
    store.rewind();
    Strings texts;
    std::vector<TextStore::Spot> spots;
    for (std::size_t i = 0; i < 2 * kBlock / 20; ++i) {
        texts.push_back(textOf(19, i) + std::to_string(i));
        spots.push_back(store.add(texts.back()));
    }
    EXPECT_EQ(store.view(spots.front()).data(), kept);
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(store.view(spots[i]), texts[i]) << i;
    EXPECT_GE(spots.back().block, 1u);
}

// Names of every length up to a long one cross the blocks' ends at every offset; sorting
// moves only their places.
TEST(ListingEntries, NamesAcrossManyBlocksSortInListingOrder) {
    Strings names;
    for (std::size_t i = 0; i < 3000; ++i) {
        std::string name = textOf(i % 256, i) + std::to_string(i);
        if (i % 7 == 0) name = "[" + name + "]";
        if (i % 5 == 0) name[0] = static_cast<char>('A' + i % 26);
        names.push_back(std::move(name));
    }
    ListingEntries entries;
    for (const auto& name : names) entries.add(name);
    std::vector<const char*> bytes;
    for (const auto entry : entries) bytes.push_back(entry.data());
    entries.sort();
    EXPECT_EQ(entries, sortedInListingOrder(names));
    std::vector<const char*> sortedBytes;
    for (const auto entry : entries) sortedBytes.push_back(entry.data());
    std::sort(bytes.begin(), bytes.end());
    std::sort(sortedBytes.begin(), sortedBytes.end());
    EXPECT_EQ(sortedBytes, bytes);
}

struct FolderCase {
    const char* name;
    Strings files;
    Strings folders;
    Strings expected;  // without "[.]" and "[..]"; empty: the files and "[folder]"s sorted
};

std::vector<FolderCase> folderCases() {
    Strings many;
    for (std::size_t i = 0; i < 700; ++i)
        many.push_back(textOf(200 + i % 50, i) + std::to_string(i));
    return {
        {"empty folder", {}, {}, {}},
        {"a file named like a folder's entry", {"[x]", "x.txt"}, {"x"}, {"[x]", "[x]", "x.txt"}},
        {"letter case ignored",
         {"b.txt", "B2.txt", "a.txt"},
         {"Alt"},
         {"[Alt]", "a.txt", "b.txt", "B2.txt"}},
#ifndef _WIN32  // where every name with a leading dot is hidden, and so not listed
        {"names beginning with dots", {"..config", "...", ".x", "......"}, {"..d"}, {}},
#endif
        {"long names over several blocks", many, {"sub"}, {}},
        // As long as names get: a folder's entry is longer than its name by its brackets.
        {"names of 255 bytes", {std::string(255, 'f')}, {std::string(255, 'd')}, {}},
    };
}

TEST(ListingEntries, FolderReadsAsItsSortedEntries) {
    for (const auto& c : folderCases()) {
        SCOPED_TRACE(c.name);
        TempTree t;
        for (const auto& folder : c.folders) t.folder(folder);
        for (const auto& file : c.files) t.file(file);
        Strings expected = c.expected;
        if (expected.empty()) {
            expected = c.files;
            for (const auto& folder : c.folders) expected.push_back("[" + folder + "]");
            expected = sortedInListingOrder(expected);
        }
        // Where the listing order puts them: after names that begin with a dot or a digit.
        for (const char* dots : {"[.]", "[..]"}) {
            expected.insert(std::upper_bound(expected.begin(), expected.end(), dots, listingLess),
                            dots);
        }
        ListingEntries entries;
        ASSERT_FALSE(listFolderEntries(t.root(), entries));
        EXPECT_EQ(entries, expected);
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), listingLess));
    }
}

// Read a second time, a folder's names go where the first read put them.
// A folder is one because the listing says so: a file named "[x]" beside a folder x reads the
// same, comes after the folder, and is no folder.
TEST(ListingEntries, AFileNamedLikeAFolderEntryIsNoFolder) {
    TempTree t;
    t.folder("f/x");
    t.file("f/[x]");
    t.file("f/x]");
    ListingEntries entries;
    ASSERT_FALSE(listFolderEntries(t.path("f"), entries));
    ASSERT_EQ(entries, (std::vector<std::string>{"[.]", "[..]", "[x]", "[x]", "x]"}));
    const std::vector<bool> folders{true, true, true, false, false};
    const std::vector<std::string_view> names{".", "..", "x", "[x]", "x]"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries.isFolder(i), folders[i]) << i;
        EXPECT_EQ(entries.name(i), names[i]) << i;
    }
    EXPECT_TRUE(entries.holdsFile("[x]"));
    EXPECT_TRUE(entries.holdsFile("x]"));
    EXPECT_FALSE(entries.holdsFile("x"));
    EXPECT_FALSE(entries.holdsFile("[.]"));
}

TEST(ListingEntries, FolderReadAgainUsesTheSameMemory) {
    TempTree t;
    for (int i = 0; i < 400; ++i) t.file("file_" + std::to_string(i) + textOf(150, i));
    ListingEntries entries;
    ASSERT_FALSE(listFolderEntries(t.root(), entries));
    const Strings first = entries;
    std::vector<const char*> bytes;
    for (const auto entry : entries) bytes.push_back(entry.data());
    ASSERT_FALSE(listFolderEntries(t.root(), entries));
    EXPECT_EQ(entries, first);
    for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(entries[i].data(), bytes[i]) << i;
}

// Sorting and binary searches move through a listing in both directions.
TEST(ListingEntries, IteratorsStepBackwardsAsForwards) {
    const ListingEntries entries{"e0", "e1", "e2", "e3", "e4"};
    const auto at = [&](std::size_t index) { return entries.begin() + index; };
    using Step = std::function<ListingEntries::Iterator(ListingEntries::Iterator)>;
    struct Case {
        const char* name;
        std::size_t from;
        Step step;
        std::size_t to;
    };
    const Case cases[] = {
        {"--it", 3, [](auto it) { return --it; }, 2},
        {"it--", 3, [](auto it) { return it--, it; }, 2},
        {"it -= 2", 4, [](auto it) { return it -= 2; }, 2},
        {"it - 3", 4, [](auto it) { return it - 3; }, 1},
        {"it += -2", 3, [](auto it) { return it += -2; }, 1},
        {"it + -1", 1, [](auto it) { return it + -1; }, 0},
        {"-2 + it", 2, [](auto it) { return -2 + it; }, 0},
        {"end - 1", 5, [](auto it) { return it - 1; }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto it = c.step(at(c.from));
        EXPECT_EQ(it - entries.begin(), static_cast<std::ptrdiff_t>(c.to));
        EXPECT_EQ(*it, entries[c.to]);
    }
    EXPECT_EQ(at(1) - at(4), -3);
    EXPECT_EQ(at(4)[-3], "e1");
    EXPECT_EQ(*(at(3)--), "e3");
    EXPECT_TRUE(at(1) < at(4) && at(4) > at(1) && at(2) <= at(2));
    EXPECT_EQ(std::lower_bound(entries.begin(), entries.end(), "e3") - entries.begin(), 3);
    EXPECT_EQ(std::upper_bound(entries.begin(), entries.end(), "e1") - entries.begin(), 2);
}

}  // namespace
}  // namespace morvex
