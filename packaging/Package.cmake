# `make package`: a Debian package of everything installed under /usr. Its library
# dependencies come from dpkg-shlibdeps, not from a list kept by hand; what no program
# links but the window needs is named here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${MORVEX_DEVELOPER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "back up a folder tree into another")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "morvex keeps a folder tree backed up into another one. It holds up to nine"
    "named backup jobs, each a source and a target folder. A check lists the files"
    "that are new, newer or different by name and modification time; a backup also"
    "copies new and newer files into the target, never leaving a half-written file"
    "under a real name. Wildcard masks keep files and folders out."
    "morvex-cli runs the same passes from a terminal, and on a daily schedule as a"
    "systemd user timer. The interface is in German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's sizes are designed for Liberation Sans; without it Qt falls back to a font
# whose captions can be clipped. CPack adds the libraries' dependencies to this list.
if(MORVEX_BUILD_UI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORVEX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://${MORVEX_WEB_ADDRESS}/)
include(CPack)
