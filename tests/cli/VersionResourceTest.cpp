// Windows: morvex-cli.exe carries the project's version in a real version resource, which
// the system's own functions read back.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/VersionResource.h"
#include "support/TempTree.h"

namespace morvex::platform {
namespace {

VersionNumbers projectVersion() {
    VersionNumbers numbers{};
    std::istringstream text(MORVEX_VERSION);
    char dot = 0;
    text >> numbers[0] >> dot >> numbers[1] >> dot >> numbers[2] >> dot >> numbers[3];
    return numbers;
}

TEST(VersionResource, MorvexCliCarriesTheProjectVersion) {
    const auto version = readVersionResource(MORVEX_CLI);
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, projectVersion());
}

TEST(VersionResource, AFileWithoutOneHasNone) {
    test::TempTree t;
    t.file("morvex.exe", "MZ not really a program");
    EXPECT_FALSE(readVersionResource(t.path("morvex.exe")));
    EXPECT_FALSE(readVersionResource(t.path("missing.exe")));
}

}  // namespace
}  // namespace morvex::platform
