#pragma once
// Where the passes stand: before the first pass, while one runs, and after it.

namespace morvex {

enum class PassStatus { Ready, Running, Done };

}  // namespace morvex
