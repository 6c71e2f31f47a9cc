// The version marker of the program file itself. It lives in the executable's own object
// file and is marked used, so neither the compiler nor the linker drops it although no code
// reads it: readFileVersion finds it by reading the file.

#include "ui/FileVersion.h"

extern const VersionMarker morvexVersionMarker;
[[gnu::used]] const VersionMarker morvexVersionMarker = makeVersionMarker(
    {MORVEX_VERSION_MAJOR, MORVEX_VERSION_MINOR, MORVEX_VERSION_RELEASE, MORVEX_VERSION_BUILD});
