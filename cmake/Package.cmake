# The Debian package: `cpack -G DEB` in the build folder writes venusbahn_<version>_<arch>.deb,
# with the files of the install rules under /usr (scripts/package makes it from a hardened
# release build of its own). The version is project()'s VERSION; the dependencies on the Qt 6
# libraries come from dpkg-shlibdeps (Debian: dpkg-dev, file).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME venusbahn)
set(CPACK_PACKAGE_VENDOR "${VENUSBAHN_DEVELOPER}")
# The maintainer and the homepage as the packager gives them (cmake/Install.cmake); no
# Homepage field without one.
set(CPACK_PACKAGE_CONTACT "${VENUSBAHN_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VENUSBAHN_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)
# Debian's description: the synopsis, then the long text in English and in German. Lines
# stay below 80 characters: CPack indents them but does not wrap them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated orbit of Venus around the Sun for astronomy lessons")
set(CPACK_PACKAGE_DESCRIPTION "\
A full-screen animation for astronomy lessons: the Sun, Venus and the Earth
seen from above their orbits, in the frame of the fixed stars or in the frame
that turns with the Earth, with the shadow of Venus and a large Earth on
request. The teacher steers it with single keys and stores pictures as GIF
files. Its texts are German or English, as the desktop's language says.

Die Bahn der Venus um die Sonne als Animation für den Astronomieunterricht:
Sonne, Venus und Erde von oben auf ihre Bahnen gesehen, siderisch oder mit der
Erde mitgedreht (synodisch), auf Wunsch mit dem Schatten der Venus und einer
großen Erde. Gesteuert wird sie mit einzelnen Tasten; Bilder werden als
GIF-Dateien gespeichert. Ihre Texte sind deutsch oder englisch, wie es die
Sprache des Desktops sagt.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)

if(BUILD_TESTING)
  # No address made up, and those given taken over.
  add_test(NAME package.addresses
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/addresses.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_SOURCE_DIR})
  set_tests_properties(package.addresses PROPERTIES LABELS install)
endif()

if(BUILD_TESTING AND NOT VENUSBAHN_SANITIZE)
  # The package as scripts/package makes it, from a hardened release build of its own in
  # package/ (so a sanitizer build has nothing to add): built first, then checked, then the
  # packaged program started as the menu starts it and from a terminal.
  set(package_build ${CMAKE_BINARY_DIR}/package)
  add_test(NAME package.build
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_build.sh ${CMAKE_SOURCE_DIR}
            ${package_build} ${PROJECT_VERSION})
  add_test(NAME package.deb
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/debian_package.sh ${package_build}
            ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  add_test(NAME package.pictures
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_pictures.sh ${package_build}
            ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(package.build PROPERTIES
    FIXTURES_SETUP package RUN_SERIAL TRUE TIMEOUT 3600 LABELS install)
  set_tests_properties(package.deb PROPERTIES FIXTURES_REQUIRED package LABELS install)
  set_tests_properties(package.pictures PROPERTIES
    FIXTURES_REQUIRED package RUN_SERIAL TRUE TIMEOUT 300 LABELS install)
endif()
