# Installation into a prefix: the program in bin/, its title pages in share/venusbahn/, the
# desktop entry, the icons, the AppStream metadata and the man pages (German, and English
# in man/en/, where man finds it for an English locale) under share/, and the
# copyright file and the changelog in share/doc/venusbahn/ (Debian's places). The
# program looks for its title page in ../share/venusbahn/ from its own folder (after the
# current folder), so the build tree has the same layout: the program is built as
# bin/venusbahn beside share/venusbahn/venusbahn.txt and
# lib/venusbahn/module/venusbahn-fenster.so.
include(GNUInstallDirs)

# One id for the desktop entry, the icon and the AppStream metadata.
set(VENUSBAHN_ID de.venusbahn.Venusbahn)
# The day of the release that project()'s VERSION names, for the metadata, the man page and
# the changelog.
set(VENUSBAHN_RELEASE_DATE 2026-12-15)
# Who writes the program: the metadata's developer, the package's vendor.
set(VENUSBAHN_DEVELOPER Venusbahn-Team)
set(VENUSBAHN_ICON_SIZES 48 64 128 256)

# Who builds the package and where the program lives on the web are the packager's to say;
# nothing here makes them up. Without them the metadata carry no address at all and the
# package names a placeholder maintainer in the domain reserved for invalid addresses.
set(VENUSBAHN_MAINTAINER "Unset Maintainer <unset@example.invalid>" CACHE STRING
    "Maintainer of the Debian package and author of its changelog: Name <address>")
set(VENUSBAHN_HOMEPAGE "" CACHE STRING
    "Address of the program's homepage, for the package and the AppStream metadata")
set(VENUSBAHN_SCREENSHOT "" CACHE STRING
    "Address of a screenshot (PNG) of the program for the AppStream metadata")

# The metadata's optional elements, as whole lines: only for the addresses given.
set(VENUSBAHN_METAINFO_LINKS "")
string(REPLACE "&" "&amp;" homepage "${VENUSBAHN_HOMEPAGE}")
string(REPLACE "&" "&amp;" screenshot "${VENUSBAHN_SCREENSHOT}")
if(homepage)
  string(APPEND VENUSBAHN_METAINFO_LINKS "  <url type=\"homepage\">${homepage}</url>\n")
endif()
if(screenshot)
  string(APPEND VENUSBAHN_METAINFO_LINKS
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>Venus with its shadow and the large Earth</caption>\n"
    "      <caption xml:lang=\"de\">Die Venus mit ihrem Schatten und die große Erde</caption>\n"
    "      <image>${screenshot}</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
# The changelog's time of the release, as Debian writes it (RFC 5322): noon of its day, UTC.
execute_process(COMMAND date -u -R -d "${VENUSBAHN_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE VENUSBAHN_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(tree ${CMAKE_BINARY_DIR}/share)
set_target_properties(venusbahn PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# build/venusbahn stays the program's place for scripts and people: a link, through which the
# running program still sees its real folder bin/.
add_custom_command(TARGET venusbahn POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E create_symlink bin/venusbahn ${CMAKE_BINARY_DIR}/venusbahn
  VERBATIM)
foreach(title IN LISTS VENUSBAHN_TITLE_PAGES)
  get_filename_component(name ${title} NAME)
  configure_file(${title} ${tree}/venusbahn/${name} COPYONLY)
endforeach()
configure_file(packaging/${VENUSBAHN_ID}.metainfo.xml.in
               ${tree}/metainfo/${VENUSBAHN_ID}.metainfo.xml @ONLY)
configure_file(packaging/copyright ${tree}/doc/venusbahn/copyright COPYONLY)
# The man page and the changelog compressed as Debian wants them: gzip -9n, without the name
# and time in the header, so that the same text always gives the same bytes.
configure_file(packaging/venusbahn.1.in ${CMAKE_BINARY_DIR}/packaging/venusbahn.1 @ONLY)
configure_file(packaging/venusbahn.en.1.in ${CMAKE_BINARY_DIR}/packaging/en/venusbahn.1 @ONLY)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
file(MAKE_DIRECTORY ${tree}/man/man1 ${tree}/man/en/man1 ${tree}/doc/venusbahn)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/venusbahn.1
                OUTPUT_FILE ${tree}/man/man1/venusbahn.1.gz COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/en/venusbahn.1
                OUTPUT_FILE ${tree}/man/en/man1/venusbahn.1.gz COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog
                OUTPUT_FILE ${tree}/doc/venusbahn/changelog.gz COMMAND_ERROR_IS_FATAL ANY)

set(svg ${CMAKE_SOURCE_DIR}/packaging/${VENUSBAHN_ID}.svg)
# The PNG sizes are rendered from the SVG once and kept in packaging/icons/ (rsvg-convert -w N
# -h N), so that building needs no drawing tool.
foreach(size IN LISTS VENUSBAHN_ICON_SIZES)
  install(FILES packaging/icons/${VENUSBAHN_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VENUSBAHN_ID}.png)
endforeach()

install(TARGETS venusbahn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window module, where the program looks for it: ../lib/venusbahn/module/ from its folder
# (a folder of its own: a library right in a folder of lib/ would make the package run
# ldconfig for nothing).
install(TARGETS venusbahn_window LIBRARY DESTINATION ${VENUSBAHN_MODULE_DIR})
install(FILES ${VENUSBAHN_TITLE_PAGES} DESTINATION ${CMAKE_INSTALL_DATADIR}/venusbahn)
install(FILES packaging/${VENUSBAHN_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${tree}/metainfo/${VENUSBAHN_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${tree}/man/man1/venusbahn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tree}/man/en/man1/venusbahn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man1)
# A native package (no Debian revision in its version) keeps its changelog as changelog.gz.
install(FILES ${tree}/doc/venusbahn/copyright ${tree}/doc/venusbahn/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(BUILD_TESTING)
  # The installed files, checked with the desktop's own tools; the installed program and the
  # one in the build tree, each started in an empty folder, show the title page.
  add_test(NAME install.files
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_files.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  add_test(NAME e2e.install_title_page
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/title_page.sh $<TARGET_FILE:venusbahn>
            ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e.install_title_page PROPERTIES TIMEOUT 900 LABELS e2e)
  set_tests_properties(install.files PROPERTIES LABELS install)
endif()
