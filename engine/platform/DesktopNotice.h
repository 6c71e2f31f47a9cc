#pragma once
// A notice on the person's desktop. A backup that runs on a timer has nobody watching its
// output: when it goes wrong, this is how the person hears of it.

#include <string>

#include "engine/platform/SysError.h"

namespace morvex::platform {

// Shows `title` and `body` through the desktop's notification service (on Linux the
// freedesktop one on the session bus), as urgent: it stays until the person dismisses it.
// Fails where no session or no such service can be reached.
Status showDesktopNotice(const std::string& title, const std::string& body);

}  // namespace morvex::platform
