# The menu entry, the icon in every size the desktops ask for, the AppStream data, and Qt's
# German texts for the dialogs that Qt itself draws.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

configure_file(morvex.desktop.in ${MORVEX_APP_ID}.desktop @ONLY)
configure_file(morvex.metainfo.xml.in ${MORVEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${MORVEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${MORVEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES morvex.svg DESTINATION ${icons}/scalable/apps RENAME ${MORVEX_APP_ID}.svg)
foreach(size 16 24 32 48 64 128 256)
    set(png icons/${size}/${MORVEX_APP_ID}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory icons/${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                ${CMAKE_CURRENT_SOURCE_DIR}/morvex.svg
        DEPENDS morvex.svg)
    list(APPEND generated ${CMAKE_CURRENT_BINARY_DIR}/${png})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${png} DESTINATION ${icons}/${size}x${size}/apps)
endforeach()

# The installed program loads this copy first (ui/Application.cpp), so that its file
# dialogs speak German wherever it is installed, with or without Qt's translations package.
find_file(MORVEX_QT_GERMAN qtbase_de.qm
          PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} /usr/share/qt6/translations
          NO_DEFAULT_PATH)
if(NOT MORVEX_QT_GERMAN)
    message(FATAL_ERROR "qtbase_de.qm not found: install qt6-translations-l10n")
endif()
install(FILES ${MORVEX_QT_GERMAN} DESTINATION ${MORVEX_TRANSLATIONS_DIR})
