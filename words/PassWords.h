#pragma once
// The German words of what the engine reports, as the main window and morvex-cli both show
// them: the kinds of results, the status label, the reasons of failures and the messages
// of the engine's errors. The engine itself has none.

#include <exception>
#include <string>
#include <string_view>

#include "engine/pass/PassStatus.h"
#include "engine/pass/PassSummary.h"
#include "engine/pass/ResultKind.h"

namespace morvex {

std::string_view kindText(ResultKind kind);
std::string_view statusText(PassStatus status);
// Why the failure happened: the system's own wording, or morvex's where the failure is one
// of its own findings.
std::string failureReason(const Failure& failure);
// What the user is told of an error: its message, worded here for the engine's own.
std::string errorMessage(const std::exception& error);

}  // namespace morvex
