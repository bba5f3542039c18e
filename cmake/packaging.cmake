# What `cmake --install` puts where (the game in bin/, its data in share/ritmo, where the
# game looks for it from its own folder, a menu entry and the painted icon), and the .deb
# CPack makes of it (scripts/package.sh).
include(GNUInstallDirs)
install(TARGETS ritmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ritmo_window)
  # Where the executable looks for its window backend: ../lib/ritmo from its own folder.
  install(TARGETS ritmo_window LIBRARY DESTINATION lib/ritmo)
endif()
# The level inputs are for the tests, not for players.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ritmo PATTERN replays EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/ritmo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(TARGET ritmo_icon)
  set(RITMO_ICON ${CMAKE_BINARY_DIR}/ritmo.png)
  add_custom_command(OUTPUT ${RITMO_ICON} COMMAND ritmo_icon ${RITMO_ICON} 256 DEPENDS ritmo_icon
                     COMMENT "Painting the desktop icon")
  add_custom_target(ritmo_icon_png ALL DEPENDS ${RITMO_ICON})
  install(FILES ${RITMO_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()

# Installing builds only what it installs, not the tests and benchmarks as well.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME ritmo)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "ritmo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rhythm platformer: levels played on the beat of their music")
set(CPACK_PACKAGE_CONTACT "ritmo developers <ritmo@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # the library packages, read from the binary
if(RITMO_CURL_OPENED_AT_RUN)
  # The binary does not name libcurl (it is opened at the first request): its package is
  # the one that holds the library found here.
  get_filename_component(RITMO_CURL_FILE "${CURL_LIBRARY}" REALPATH)
  execute_process(COMMAND dpkg-query -S "${RITMO_CURL_FILE}" OUTPUT_VARIABLE RITMO_CURL_OWNER
                  ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE "^([^:, ]+).*" "\\1" RITMO_CURL_PACKAGE "${RITMO_CURL_OWNER}")
  if(RITMO_CURL_PACKAGE)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${RITMO_CURL_PACKAGE}")
  endif()
endif()
include(CPack)
