# The browser page's title pages: each of data/venusbahn*.txt with the lines that name the
# desktop's Ctrl+C and right mouse button replaced by what the page has, the key "Ende" and
# the control bar (the browser keeps Ctrl+C for copying and the right button for its menu).
# Written into the build folder under the same names, which the page embeds.
#
# page_title_pages(OUT_LIST): the files written, one for each of VENUSBAHN_TITLE_PAGES.

# For each title page, by its file name: the desktop's line, the page's line; pairs in turn.
# A new language's title page needs its pairs here (the configure step says so).
set(PAGE_TITLE_LINES_venusbahn.txt
    "  Strg+C  Programm beenden" "  Ende    Programm beenden"
    "  rechte Maustaste: alle Befehle im Menü" "  Tippen oder Maus: Leiste aller Befehle")
set(PAGE_TITLE_LINES_venusbahn.en.txt
    "  Ctrl+C  quit the program" "  End     quit the program"
    "  right mouse button: menu of all commands" "  tap or mouse: bar of all commands")

function(page_title_pages out_list)
  set(written "")
  foreach(title IN LISTS VENUSBAHN_TITLE_PAGES)
    get_filename_component(name ${title} NAME)
    if(NOT DEFINED PAGE_TITLE_LINES_${name})
      message(FATAL_ERROR "cmake/PageTitlePages.cmake has no page's lines for ${name}")
    endif()
    file(READ ${title} text)
    set(pairs ${PAGE_TITLE_LINES_${name}})
    list(LENGTH pairs count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET pairs ${i} desktop)
      list(GET pairs ${j} page)
      string(FIND "${text}" "${desktop}\n" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${title} lacks the line \"${desktop}\" that the page replaces")
      endif()
      string(REPLACE "${desktop}\n" "${page}\n" text "${text}")
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/page/${name} "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${title})
    list(APPEND written ${CMAKE_BINARY_DIR}/page/${name})
  endforeach()
  set(${out_list} ${written} PARENT_SCOPE)
endfunction()
