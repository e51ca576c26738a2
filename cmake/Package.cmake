# The Debian package: `cpack -G DEB` in the build folder writes venusbahn_<version>_<arch>.deb,
# with the files of the install rules under /usr. The version is project()'s VERSION; the
# dependencies on the Qt 6 libraries come from dpkg-shlibdeps (Debian: dpkg-dev, file).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME venusbahn)
set(CPACK_PACKAGE_VENDOR Venusbahn-Team)
set(CPACK_PACKAGE_CONTACT "Venusbahn-Team <team@venusbahn.de>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://venusbahn.de/)
set(CPACK_STRIP_FILES ON)
# Debian's description: the synopsis, then the long text in English and in German. Lines
# stay below 80 characters: CPack indents them but does not wrap them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated orbit of Venus around the Sun for astronomy lessons")
set(CPACK_PACKAGE_DESCRIPTION "\
A full-screen animation for astronomy lessons: the Sun, Venus and the Earth
seen from above their orbits, in the frame of the fixed stars or in the frame
that turns with the Earth, with the shadow of Venus and a large Earth on
request. The teacher steers it with single keys and stores pictures as GIF
files. All texts on screen are German.

Die Bahn der Venus um die Sonne als Animation für den Astronomieunterricht:
Sonne, Venus und Erde von oben auf ihre Bahnen gesehen, siderisch oder mit der
Erde mitgedreht (synodisch), auf Wunsch mit dem Schatten der Venus und einer
großen Erde. Gesteuert wird sie mit einzelnen Tasten; Bilder werden als
GIF-Dateien gespeichert.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)

if(BUILD_TESTING)
  # The package built into a folder of the test's own, its files and its control fields.
  add_test(NAME package.deb
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/debian_package.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(package.deb PROPERTIES LABELS install)
endif()
