# cmake -DSOURCE_DIR=<repository> -P CheckOsHeaders.cmake
# Fails when a source file outside engine/platform includes a header of the operating
# system: everything system-specific goes through the platform layer (or Qt, in ui/), so
# that the same engine, settings, morvex-cli and windows build for Linux and Windows.
set(os_headers
    "unistd\\.h" "fcntl\\.h" "dirent\\.h" "sys/[a-z_]+\\.h" "pwd\\.h" "grp\\.h" "signal\\.h"
    "spawn\\.h" "poll\\.h" "dlfcn\\.h" "termios\\.h" "errno\\.h" "cerrno"
    "windows\\.h" "winbase\\.h" "winnt\\.h" "shellapi\\.h" "shlobj\\.h" "io\\.h" "direct\\.h"
    "process\\.h")
list(JOIN os_headers "|" alternatives)
set(pattern "#[ \t]*include[ \t]*<(${alternatives})>")

set(offenders)
foreach(area engine settings cli ui)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${area}/*.cpp" "${SOURCE_DIR}/${area}/*.h")
    foreach(source ${sources})
        if(source MATCHES "/engine/platform/")
            continue()
        endif()
        file(STRINGS ${source} lines REGEX "${pattern}")
        foreach(line ${lines})
            file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
            list(APPEND offenders "${name}: ${line}")
        endforeach()
    endforeach()
endforeach()

if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "System headers outside engine/platform:\n  ${text}")
endif()
message(STATUS "No system header outside engine/platform")
