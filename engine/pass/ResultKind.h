#pragma once
// What a pass found for one file. The code decides by the kind; "neu", "neuer" and
// "anders" are only how a kind is shown.

#include <string_view>

namespace morvex {

enum class ResultKind {
    New,        // not in the target yet
    Newer,      // the source is later than the target copy
    Different,  // the target copy is later than the source (check pass only)
};

inline std::string_view kindText(ResultKind kind) {
    switch (kind) {
        case ResultKind::New:
            return "neu";
        case ResultKind::Newer:
            return "neuer";
        case ResultKind::Different:
            return "anders";
    }
    return {};
}

}  // namespace morvex
