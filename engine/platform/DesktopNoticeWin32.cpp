#include <windows.h>

#include "engine/platform/DesktopNotice.h"

namespace morvex::platform {

// Backups on a timer are systemd's on Linux; Windows has no such runs to tell of yet.
Status showDesktopNotice(const std::string&, const std::string&) {
    return SysError("Notify", "", ERROR_NOT_SUPPORTED);
}

}  // namespace morvex::platform
