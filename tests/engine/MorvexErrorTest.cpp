/*
 * Checks when errorBoxText puts a period behind a message and when it shows the message as it is.
 */
#include <gtest/gtest.h>

#include "engine/MorvexError.h"

namespace morvex {
namespace {

TEST(ErrorBoxText, PeriodUnlessLastCharacterSortsAtOrBeforeIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    // "7" (0x37) sorts above "." (0x2E) and gets the period; ")" (0x29), "-" (0x2D) and a space
    // (0x20) do not.
    const Case cases[] = {
        {"Datei /x kann nicht geöffnet werden", "Datei /x kann nicht geöffnet werden."},
        {"'[abc' ist eine ungültige Maske für (5)", "'[abc' ist eine ungültige Maske für (5)"},
        {"Ende.", "Ende."},
        {"Ende-", "Ende-"},
        {"Ende ", "Ende "},
        {"Zahl 7", "Zahl 7."},
        {"Straße", "Straße."},  // ends in a UTF-8 byte above "."
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(errorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace morvex
