# The install (cmake --install, make install) and the Debian package (make deb): the program in
# bin/, the scene in share/sea-escape/, the menu entry, icons, store metadata, manual page and
# licences where a desktop looks for them.
include(GNUInstallDirs)

set(SEA_APP_ID io.github.seaescape.SeaEscape)
set(SEA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/sea-escape)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

# The program finds the installed scene relative to itself, so an install moved elsewhere (or
# unpacked under DESTDIR) still starts; run from this build folder, it reads the source tree's.
file(RELATIVE_PATH data_from_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${SEA_DATA_DIR})
target_compile_definitions(sea-escape PRIVATE
  SEA_DATA_FROM_BIN="${data_from_bin}"
  SEA_BUILD_DIR="${CMAKE_BINARY_DIR}")

# Debian wants manual pages compressed, without a time stamp.
set(man_page ${CMAKE_BINARY_DIR}/sea-escape.6.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND gzip -9 -n -c ${packaging}/sea-escape.6 > ${man_page}
  DEPENDS ${packaging}/sea-escape.6 VERBATIM)
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9 -n -c ${packaging}/changelog > ${changelog}
  DEPENDS ${packaging}/changelog VERBATIM)
add_custom_target(sea_install_files ALL DEPENDS ${man_page} ${changelog})

install(TARGETS sea-escape RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/scene ${CMAKE_SOURCE_DIR}/assets/locale
        DESTINATION ${SEA_DATA_DIR})
install(DIRECTORY ${SEA_MUSIC_DIR}/ DESTINATION ${SEA_DATA_DIR}/music FILES_MATCHING PATTERN "*.mp3")
install(FILES ${packaging}/sea-escape.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${SEA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256 512)
  install(FILES ${packaging}/icons/sea-escape-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME sea-escape.png)
endforeach()
install(FILES ${packaging}/icons/sea-escape.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/sea-escape)
install(FILES ${packaging}/copyright ${changelog} DESTINATION ${doc_dir})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/driver.md
        DESTINATION ${doc_dir})

# The Debian package: `make deb`, or `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sea-escape)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click escape game in a harbour by the sea")
# CPack puts the summary on the first line and indents this below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Sea Escape is an escape game with Japanese on-screen text. Explore 75 views of
a ship, a room with a wood stove and a mansion with a well, collect items and
use them on the world, solve fifteen button puzzles, and ask for a hint or the
answer when stuck. Progress is saved as you play.")
set(SEA_PACKAGE_MAINTAINER "The Sea Escape developers <sea-escape@users.noreply.github.com>"
    CACHE STRING "the Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${SEA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from dpkg-shlibdeps; the fonts the text and emoji are drawn with
# are found at run time through fontconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-noto-color-emoji")
# English texts' Latin face; without it they are drawn with the Japanese face's Latin letters.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb_games.cmake)
include(CPack)
