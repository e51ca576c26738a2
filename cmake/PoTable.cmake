# Writes the program's table of translations (see src/system/TranslationTable.h) from the PO
# files PO_DIR/*.po into the C++ source OUTPUT: for each translated msgid of each language its
# German text and its translation, each in code page 1252 (what the core holds and the screen
# draws) and in UTF-8 (what Qt, the browser page and the terminal take). CMake alone does it,
# so that the browser build under emcmake needs no host compiler:
#   cmake -DPO_DIR=po -DOUTPUT=TranslationTable.cpp -P PoTable.cmake
# An entry with an empty or fuzzy msgstr is left out: the program shows the German text, as
# gettext does. What this reader does not take ends the build with a message that names the
# file: msgctxt, plural forms, an escape other than \" \\ \n \t, and a character that code
# page 1252 lacks.
cmake_minimum_required(VERSION 3.22)

if(NOT DEFINED PO_DIR OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "PoTable.cmake needs -DPO_DIR=<folder> and -DOUTPUT=<file>")
endif()

# Characters that CMake's lists would take apart (";") or hold together ("[", "]"), and the
# PO escape of a backslash, stand in as control characters, which no PO text holds.
string(ASCII 1 kSemicolon)
string(ASCII 2 kOpenBracket)
string(ASCII 3 kCloseBracket)
string(ASCII 4 kBackslash)

# The code page 1252 bytes 0x80 to 0x9F that stand for characters beyond Latin-1: the UTF-8
# bytes of the character, then its byte. 0x81, 0x8D, 0x8F, 0x90 and 0x9D name no character.
set(kCp1252Specials
    e282ac=80 e2809a=82 c692=83 e2809e=84 e280a6=85 e280a0=86 e280a1=87 cb86=88 e280b0=89
    c5a0=8a e280b9=8b c592=8c c5bd=8e e28098=91 e28099=92 e2809c=93 e2809d=94 e280a2=95
    e28093=96 e28094=97 cb9c=98 e284a2=99 c5a1=9a e280ba=9b c593=9c c5be=9e c5b8=9f)

# A PO string's contents (between its quotes, the stand-ins still in) as the text it means.
function(po_unescape escaped file result)
  string(REPLACE "${kSemicolon}" ";" text "${escaped}")
  string(REPLACE "${kOpenBracket}" "[" text "${text}")
  string(REPLACE "${kCloseBracket}" "]" text "${text}")
  string(REPLACE "\\\\" "${kBackslash}" text "${text}")
  string(REPLACE "\\\"" "\"" text "${text}")
  string(REPLACE "\\n" "\n" text "${text}")
  string(REPLACE "\\t" "\t" text "${text}")
  if(text MATCHES "\\\\")
    message(FATAL_ERROR "${file}: an escape other than \\\" \\\\ \\n \\t in \"${escaped}\"")
  endif()
  string(REPLACE "${kBackslash}" "\\" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# A text's bytes as a C++ string literal of hexadecimal escapes: UTF-8 as it stands, and in
# code page 1252. The conversion works on the escapes, a character at a time: every UTF-8
# sequence starts with a byte of its own (C2 to F4) that no other byte can be. A converted
# byte is marked "\X" until all are done, so that it is never taken for a UTF-8 byte.
function(c_literals text file utf8Result cp1252Result)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\\\x\\1" utf8 "${hex}")
  set(cp1252 "${utf8}")
  string(REGEX REPLACE "\\\\xc2\\\\x([ab][0-9a-f])" "\\\\X\\1" cp1252 "${cp1252}")
  foreach(row 8=c 9=d a=e b=f)
    string(REPLACE "=" ";" pair "${row}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(REGEX REPLACE "\\\\xc3\\\\x${from}([0-9a-f])" "\\\\X${to}\\1" cp1252 "${cp1252}")
  endforeach()
  foreach(special IN LISTS kCp1252Specials)
    string(REPLACE "=" ";" pair "${special}")
    list(GET pair 0 sequence)
    list(GET pair 1 byte)
    string(REGEX REPLACE "(..)" "\\\\x\\1" sequence "${sequence}")
    string(REPLACE "${sequence}" "\\X${byte}" cp1252 "${cp1252}")
  endforeach()
  if(cp1252 MATCHES "\\\\x[89a-f]")
    message(FATAL_ERROR "${file}: a character that code page 1252 lacks in \"${text}\"")
  endif()
  string(REPLACE "\\X" "\\x" cp1252 "${cp1252}")
  set(${utf8Result} "\"${utf8}\"" PARENT_SCOPE)
  set(${cp1252Result} "\"${cp1252}\"" PARENT_SCOPE)
endfunction()

# The table's rows of one PO file, added to `rows`.
function(read_po file language)
  file(READ "${file}" text)
  string(REPLACE ";" "${kSemicolon}" text "${text}")
  string(REPLACE "[" "${kOpenBracket}" text "${text}")
  string(REPLACE "]" "${kCloseBracket}" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  # One line after the last entry's, so that it too is finished.
  list(APPEND lines "#")
  set(table "${rows}")
  set(part "")  # where a string goes: msgid, msgstr, or nothing before an entry
  set(msgid "")
  set(msgstr "")
  set(fuzzy FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^(#|msgid )" AND part STREQUAL "msgstr")
      # The entry before is complete. The header (msgid "") is no text.
      if(NOT msgid STREQUAL "" AND NOT msgstr STREQUAL "" AND NOT fuzzy)
        po_unescape("${msgid}" "${file}" german)
        po_unescape("${msgstr}" "${file}" translated)
        c_literals("${german}" "${file}" germanUtf8 german)
        c_literals("${translated}" "${file}" translatedUtf8 translated)
        string(APPEND table
               "    {\"${language}\", ${german}, ${translated}, ${germanUtf8}, ${translatedUtf8}},\n")
      endif()
      set(part "")
      set(msgid "")
      set(msgstr "")
      set(fuzzy FALSE)
    endif()
    if(line MATCHES "^#,.*[ ,]fuzzy(,|$)")
      set(fuzzy TRUE)
    elseif(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
    elseif(line MATCHES "^(msgid|msgstr) \"(.*)\"[ \t]*$")
      set(part "${CMAKE_MATCH_1}")
      set(${part} "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^\"(.*)\"[ \t]*$" AND NOT part STREQUAL "")
      string(APPEND ${part} "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(msgctxt|msgid_plural|msgstr\\[)")
      message(FATAL_ERROR "${file}: ${CMAKE_MATCH_1} is not taken (no context, no plural forms)")
    else()
      message(FATAL_ERROR "${file}: a line that is no PO: ${line}")
    endif()
  endforeach()
  set(rows "${table}" PARENT_SCOPE)
endfunction()

file(GLOB files "${PO_DIR}/*.po")
list(SORT files)
set(rows "")
foreach(file IN LISTS files)
  get_filename_component(language "${file}" NAME_WE)
  read_po("${file}" "${language}")
endforeach()

if(rows STREQUAL "")
  set(body "  return {};\n")
else()
  set(body "  static constexpr Translation kTable[] = {\n${rows}  };\n  return kTable;\n")
endif()
set(source "// Made by cmake/PoTable.cmake from po/*.po at build time; not to be edited.
#include \"system/TranslationTable.h\"

namespace graphics {

std::span<const Translation> TranslationTable() {
${body}}

}  // namespace graphics
")
file(WRITE "${OUTPUT}" "${source}")
