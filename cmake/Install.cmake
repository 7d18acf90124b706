# What `cmake --install` puts under the prefix. The program finds its data relative
# to its own file (../share/orvex, ../share/locale), so the tree works from any prefix.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS orvex orvex-link orvex-tvk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Data files the build leaves beside the program. Other parts of the build add theirs
# to ORVEX_INSTALL_DATA; the help books are installed when the build made them.
set(ORVEX_INSTALL_DATA ${ORVEX_PROGRAM_DIR}/tvk.db ${ORVEX_INSTALL_DATA})
install(FILES ${ORVEX_INSTALL_DATA} DESTINATION ${CMAKE_INSTALL_DATADIR}/orvex)
install(FILES ${ORVEX_PROGRAM_DIR}/orvex_help_en.zip ${ORVEX_PROGRAM_DIR}/orvex_help_de.zip
        DESTINATION ${CMAKE_INSTALL_DATADIR}/orvex OPTIONAL)

# Every catalog the build compiles (po/<language>.po).
file(GLOB catalog_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
foreach(po ${catalog_sources})
  get_filename_component(language ${po} NAME_WE)
  install(FILES ${ORVEX_PROGRAM_DIR}/${language}/LC_MESSAGES/orvex.mo
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()

set(desktop ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${desktop}/orvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/org.orvex.orvex.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop}/orvex-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME orvex.xml)
foreach(size 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/orvex_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orvex.png)
endforeach()
# The manual pages carry the project's version.
foreach(page orvex.1 orvex-link.1 orvex-tvk.1)
  configure_file(${desktop}/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${desktop}/copyright ${desktop}/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
