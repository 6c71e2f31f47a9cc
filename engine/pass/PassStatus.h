#pragma once
// The status label of the passes: what it reads before the first pass, while one runs,
// and after it.

#include <string_view>

namespace morvex {

enum class PassStatus { Ready, Running, Done };

inline std::string_view statusText(PassStatus status) {
    switch (status) {
        case PassStatus::Ready:
            return "bereit";
        case PassStatus::Running:
            return "in aktion";
        case PassStatus::Done:
            return "fertig";
    }
    return {};
}

}  // namespace morvex
