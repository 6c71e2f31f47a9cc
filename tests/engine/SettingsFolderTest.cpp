/*
 * Builds small temporary trees and checks which folder settingsFolderFor picks from
 * MORVEX_CONFIG_DIR, a morvex.ini beside the program, XDG_CONFIG_HOME and HOME. ScopedEnv objects
 * set or clear the three variables for one case and put the old values back when the scope ends.
 * The environment belongs to the whole process, so a value left behind would reach the tests that
 * run later.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/SettingsFolder.h"
#include "support/TempTree.h"

namespace morvex::platform {
namespace {

using test::TempTree;

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied into a string, because the setenv or unsetenv below may invalidate the pointer
        // from getenv. A variable that was not set leaves saved_ empty, and the destructor then
        // unsets it instead of leaving an empty value.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> saved_;
};

// The program lives in "bin" (writable in every case); the settings land where the rule
// says, and a writable program folder alone never draws them there.
TEST(SettingsFolder, FollowsTheRuleInItsOrder) {
    const struct {
        const char* what;
        bool configDirSet;
        const char* portableFile;  // what stands as bin/morvex.ini, if anything
        bool xdgSet;
        const char* expected;  // relative to the fixture's root
    } cases[] = {
        {"MORVEX_CONFIG_DIR wins over a portable file", true, "file", true, "eigen"},
        {"a portable file keeps the settings beside the program", false, "file", true, "bin"},
        {"a writable program folder without morvex.ini is not enough", false, nullptr, true,
         "xdg/morvex"},
        {"a folder named morvex.ini is no portable file", false, "folder", true, "xdg/morvex"},
        {"without XDG_CONFIG_HOME the home's .config", false, nullptr, false,
         "home/.config/morvex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree t;
        const std::string bin = t.folder("bin");
        if (c.portableFile && std::string(c.portableFile) == "file") t.file("bin/morvex.ini");
        if (c.portableFile && std::string(c.portableFile) == "folder") t.folder("bin/morvex.ini");
        // A variable the case does not want is unset, not just left alone, so that the environment
        // of whoever runs the tests cannot decide the outcome.
        const ScopedEnv config("MORVEX_CONFIG_DIR",
                               c.configDirSet ? std::optional(t.path("eigen")) : std::nullopt);
        const ScopedEnv xdg("XDG_CONFIG_HOME",
                            c.xdgSet ? std::optional(t.path("xdg")) : std::nullopt);
        const ScopedEnv home("HOME", t.path("home"));
        EXPECT_EQ(settingsFolderFor(bin), t.path(c.expected));
    }
}

TEST(SettingsFolder, ARelativeXdgConfigHomeIsIgnored) {
    TempTree t;
    const ScopedEnv config("MORVEX_CONFIG_DIR", std::nullopt);
    const ScopedEnv xdg("XDG_CONFIG_HOME", std::string("relativ"));
    const ScopedEnv home("HOME", t.path("home"));
    EXPECT_EQ(settingsFolderFor(t.folder("bin")), t.path("home/.config/morvex"));
}

}  // namespace
}  // namespace morvex::platform
