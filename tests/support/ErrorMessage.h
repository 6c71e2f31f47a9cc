#pragma once
// The message of the error an action raises, for tests that compare it with the text the
// user is shown.

#include <string>

#include "engine/MorvexError.h"
#include "words/PassWords.h"

namespace morvex::test {

// The message of the `Error` that `action` raises; empty when it raises none.
template <class Error = MorvexError, class Action>
std::string errorMessageOf(Action&& action) {
    try {
        action();
    } catch (const Error& e) {
        return errorMessage(e);
    }
    return {};
}

}  // namespace morvex::test
