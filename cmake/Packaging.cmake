# SPDX-License-Identifier: MIT
# What the program brings to a desktop and to a packager: the desktop entry, the AppStream metainfo,
# the theme icons, the manual pages, the Debian copyright and changelog, and a .deb made by CPack.
set(ZELVORA_APP_ID io.github.zelvora.demo)
set(ZELVORA_PACKAGE zelvora-demo)

# Manual pages carry the project's version; packagers want them compressed, reproducibly (-n).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_pages "")
foreach(page zelvora-demo zelvora-script)
  configure_file(packaging/man/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
    COMMAND ${GZIP_PROGRAM} -9nf -k ${CMAKE_BINARY_DIR}/man/${page}.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1
    COMMENT "Compressing the manual page ${page}(1)")
  list(APPEND man_pages ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
# The German manual pages, beside the English ones.
foreach(page zelvora-demo zelvora-script)
  configure_file(packaging/man/de/${page}.1 ${CMAKE_BINARY_DIR}/man/de/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/de/${page}.1.gz
    COMMAND ${GZIP_PROGRAM} -9nf -k ${CMAKE_BINARY_DIR}/man/de/${page}.1
    DEPENDS ${CMAKE_BINARY_DIR}/man/de/${page}.1
    COMMENT "Compressing the German manual page ${page}(1)")
  list(APPEND man_pages ${CMAKE_BINARY_DIR}/man/de/${page}.1.gz)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(zelvora_docs ALL DEPENDS ${man_pages} ${CMAKE_BINARY_DIR}/doc/changelog.gz)

install(FILES ${CMAKE_BINARY_DIR}/man/zelvora-script.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/man/de/zelvora-script.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${ZELVORA_PACKAGE})
if(ZELVORA_GUI)
  install(FILES ${CMAKE_BINARY_DIR}/man/zelvora-demo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_BINARY_DIR}/man/de/zelvora-demo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
  install(FILES packaging/${ZELVORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/${ZELVORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY packaging/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ui/pictures/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${ZELVORA_APP_ID}.svg)
endif()

# `make package` (cpack -G DEB): one binary package, its dependencies read from the executables.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZELVORA_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zelvora Demo developers")
set(CPACK_PACKAGE_CONTACT "Zelvora Demo developers <zelvora-demo@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "follow a car across a field of sensing nodes")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/zelvora/zelvora-demo")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# qt6-wayland: the window renders and takes keys natively on a Wayland desktop; without it, it
# falls back to XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-ebgaramond, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# The extended description; CPack puts the summary above it, indents it and writes the empty line
# between the paragraphs as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A one-window teaching demonstration of how a field of sensing nodes follows
a moving vehicle, and of what that costs. The operator drives a small car
with the arrow keys across 81 nodes in 9 cells; every 150 ms the program
finds the car's cell, elects its leader node, marks the nearest node and
draws the true and the tracked path on an overview map, while two columns
add up the messages and the awake nodes of a central and a distributed
approach.

zelvora-script drives the same window model from a script, without a
display, and prints its state as JSON lines.")
include(CPack)
