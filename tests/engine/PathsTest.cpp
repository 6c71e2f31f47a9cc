#include <gtest/gtest.h>

#include "engine/platform/Paths.h"

namespace morvex::platform {
namespace {

TEST(Paths, NormaliseFolder) {
    struct Case {
        const char* text;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/u/Bilder", "/", "/home/u/Bilder"},
        {"/home/u/Bilder/", "/", "/home/u/Bilder"},
        {"/home//u/./Bilder/../Texte", "/", "/home/u/Texte"},
        {"/", "/x", "/"},
        {"//", "/x", "/"},
        {"/..", "/x", "/"},
        {"Sub", "/home/u", "/home/u/Sub"},
        {"../v", "/home/u", "/home/v"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normaliseFolder(c.text, c.base), c.expected) << c.text << " from " << c.base;
    }
}

TEST(Paths, JoinIsPlainAlsoAtTheRoot) {
    EXPECT_EQ(joinPath("/home", "a.txt"), "/home/a.txt");
    EXPECT_EQ(joinPath("/", "a.txt"), "//a.txt");
}

TEST(Paths, Parts) {
    EXPECT_EQ(fileNamePart("/a/b.txt"), "b.txt");
    EXPECT_EQ(folderPart("/a/b.txt"), "/a");
    EXPECT_EQ(folderPart("/b.txt"), "/");
    EXPECT_TRUE(isRoot("/"));
    EXPECT_FALSE(isRoot("/a"));
}

}  // namespace
}  // namespace morvex::platform
