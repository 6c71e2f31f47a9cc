# morvex_version_resource(target description): on Windows, gives the executable `target` a
# VERSIONINFO resource with the project's four-part version, which the program reads back
# from its own file. Elsewhere it does nothing.
function(morvex_version_resource target description)
    if(NOT WIN32)
        return()
    endif()
    set(MORVEX_RC_NAME ${target})
    set(MORVEX_RC_FILE ${target}.exe)
    set(MORVEX_RC_DESCRIPTION ${description})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
