#pragma once
// Where the passes stand: before the first pass, while one runs, and after it: run to its
// end, or ended early by a stop.

namespace morvex {

enum class PassStatus { Ready, Running, Done, Stopped };

}  // namespace morvex
