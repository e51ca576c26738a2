# Installation into a prefix: the program in bin/, its title page in share/venusbahn/, and the
# desktop entry, the icons, the AppStream metadata and the man page under share/. The
# program looks for its title page in ../share/venusbahn/ from its own folder (after the
# current folder), so the build tree has the same layout: the program is built as
# bin/venusbahn beside share/venusbahn/venusbahn.txt and lib/venusbahn/venusbahn-fenster.so.
include(GNUInstallDirs)

# One id for the desktop entry, the icon and the AppStream metadata.
set(VENUSBAHN_ID de.venusbahn.Venusbahn)
# The day of the release that project()'s VERSION names, for the metadata and the man page.
set(VENUSBAHN_RELEASE_DATE 2026-12-15)
set(VENUSBAHN_ICON_SIZES 48 64 128 256)

set(tree ${CMAKE_BINARY_DIR}/share)
set_target_properties(venusbahn PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# build/venusbahn stays the program's place for scripts and people: a link, through which the
# running program still sees its real folder bin/.
add_custom_command(TARGET venusbahn POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E create_symlink bin/venusbahn ${CMAKE_BINARY_DIR}/venusbahn
  VERBATIM)
configure_file(data/venusbahn.txt ${tree}/venusbahn/venusbahn.txt COPYONLY)
configure_file(packaging/${VENUSBAHN_ID}.metainfo.xml.in
               ${tree}/metainfo/${VENUSBAHN_ID}.metainfo.xml @ONLY)
configure_file(packaging/venusbahn.1.in ${tree}/man/man1/venusbahn.1 @ONLY)

set(svg ${CMAKE_SOURCE_DIR}/packaging/${VENUSBAHN_ID}.svg)
# The PNG sizes are rendered from the SVG once and kept in packaging/icons/ (rsvg-convert -w N
# -h N), so that building needs no drawing tool.
foreach(size IN LISTS VENUSBAHN_ICON_SIZES)
  install(FILES packaging/icons/${VENUSBAHN_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VENUSBAHN_ID}.png)
endforeach()

install(TARGETS venusbahn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window module, where the program looks for it: ../lib/venusbahn/ from its folder.
install(TARGETS venusbahn_window LIBRARY DESTINATION lib/venusbahn)
install(FILES data/venusbahn.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/venusbahn)
install(FILES packaging/${VENUSBAHN_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${tree}/metainfo/${VENUSBAHN_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${tree}/man/man1/venusbahn.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(BUILD_TESTING)
  # The installed files, checked with the desktop's own tools; the installed program and the
  # one in the build tree, each started in an empty folder, show the title page.
  add_test(NAME install.files
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_files.sh ${CMAKE_BINARY_DIR}
            ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  add_test(NAME e2e.install_title_page
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/title_page.sh $<TARGET_FILE:venusbahn>
            ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e.install_title_page PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 LABELS e2e)
  set_tests_properties(install.files PROPERTIES LABELS install)
endif()
