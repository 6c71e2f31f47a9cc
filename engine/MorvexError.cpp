#include "engine/MorvexError.h"

namespace morvex {

std::string errorBoxText(const std::string& message) {
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
    return message + '.';
}

}  // namespace morvex
