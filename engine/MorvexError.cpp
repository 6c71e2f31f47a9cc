/*
 * Words an engine error for the logs from its kind and detail, and finishes the text of an error
 * box.
 */
#include "engine/MorvexError.h"

#include <utility>

namespace morvex {

namespace {

std::string logText(EngineError::Kind kind, const std::string& detail) {
    switch (kind) {
        case EngineError::Kind::ListIndexTooLarge:
            return "list index out of range (" + detail + ")";
        case EngineError::Kind::TooManyNames:
            return "too many names: more than " + detail + " bytes";
        case EngineError::Kind::TooManyResults:
            return "too many results";
        case EngineError::Kind::FileNotOpened:
            return "cannot open " + detail;
        case EngineError::Kind::FileNotCreated:
            return "cannot create " + detail;
    }
    return detail;
}

}  // namespace

// The base is initialised first, so logText still reads the detail before it is moved into
// detail_.
EngineError::EngineError(Kind kind, std::string detail)
    : MorvexError(logText(kind, detail)), kind_(kind), detail_(std::move(detail)) {}

std::string errorBoxText(const std::string& message) {
    // The cast keeps bytes from 0x80 up above '.', so a message ending in a UTF-8 "ü" gets its
    // period.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
    return message + '.';
}

}  // namespace morvex
