# The reader that makes the program's table of translations from PO files
# (cmake/PoTable.cmake): every character of code page 1252 through the PO escapes and continued
# lines, the entries that it leaves out, and the files that it refuses with a message naming
# them. Run as
#   cmake -DSOURCE_DIR=<the sources> -DWORK_DIR=<a scratch folder> -P PoTableTest.cmake
cmake_minimum_required(VERSION 3.22)

set(failures "")
macro(fail text)
  string(APPEND failures "  ${text}\n")
endmacro()

# Runs the reader on a folder that holds the one PO file `name`.po with `content`; gives the
# table's source (empty when the reader failed), its exit code and its messages.
function(make_table name content)
  set(folder "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${folder}")
  file(WRITE "${folder}/po/${name}.po" "${content}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DPO_DIR=${folder}/po -DOUTPUT=${folder}/Table.cpp
            -P ${SOURCE_DIR}/cmake/PoTable.cmake
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(source "")
  if(code EQUAL 0)
    file(READ "${folder}/Table.cpp" source)
  endif()
  set(source "${source}" PARENT_SCOPE)
  set(code "${code}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# A text as the table writes it: a string literal of hexadecimal escapes of its bytes.
function(literal text result)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  set(${result} "\"${escaped}\"" PARENT_SCOPE)
endfunction()

# Every character of code page 1252: the German column holds the bytes themselves, in order.
# The fixture was written from another program's code page tables.
file(READ "${SOURCE_DIR}/tests/po/cp1252.po" fixture)
make_table(cp1252 "${fixture}")
set(bytes "")
foreach(byte RANGE 32 126)
  list(APPEND bytes ${byte})
endforeach()
list(APPEND bytes 10 9)
foreach(byte RANGE 128 255)
  if(NOT byte MATCHES "^(129|141|143|144|157)$")
    list(APPEND bytes ${byte})
  endif()
endforeach()
set(expected "")
foreach(byte IN LISTS bytes)
  math(EXPR hex "${byte}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex "${hex}")
  string(TOLOWER "${hex}" hex)
  if(byte LESS 16)
    set(hex "0${hex}")
  endif()
  string(APPEND expected "\\x${hex}")
endforeach()
string(FIND "${source}" "{\"cp1252\", \"${expected}\", \"\\x78\", " at)
if(at LESS 0)
  fail("every character of code page 1252: not the bytes 0x20 to 0x7E, LF, tab, 0x80 to 0xFF (${output})")
endif()

# What is left out (the header, an empty msgstr, a fuzzy one, an obsolete entry) and what is
# taken (a text with a flag, a continued msgstr, a translator's comment between entries).
make_table(xx [=[
# A comment.
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#. Taken.
#, c-format
msgid "Tag %s"
msgstr ""
"Day "
"%s"

msgid "leer"
msgstr ""

#, fuzzy
msgid "unscharf"
msgstr "fuzzy"

#, c-format, fuzzy
msgid "auch unscharf %s"
msgstr "fuzzy too %s"

#~ msgid "veraltet"
#~ msgstr "obsolete"
msgid "Schatten; [Taste z]"
msgstr "shadow; [key z]"
]=])
literal("Tag %s" german)
literal("Day %s" english)
literal("Schatten; [Taste z]" german2)
literal("shadow; [key z]" english2)
if(NOT code EQUAL 0)
  fail("a good PO file refused: ${output}")
endif()
foreach(row "{\"xx\", ${german}, ${english}, ${german}, ${english}},"
            "{\"xx\", ${german2}, ${english2}, ${german2}, ${english2}},")
  string(FIND "${source}" "${row}" at)
  if(at LESS 0)
    fail("no row ${row}")
  endif()
endforeach()
foreach(left "leer" "unscharf" "auch unscharf %s" "veraltet" "Content-Type")
  literal("${left}" text)
  string(FIND "${source}" "${text}" at)
  if(at GREATER_EQUAL 0)
    fail("\"${left}\" is in the table")
  endif()
endforeach()
string(REGEX MATCHALL "{\"xx\"" rows "${source}")
list(LENGTH rows count)
if(NOT count EQUAL 2)
  fail("${count} rows instead of 2")
endif()

# Files that the reader refuses, each with a message that names the file.
set(refusals
    "msgid \"Pfeil\"\nmsgstr \"arrow →\"\n"
    "msgctxt \"Menü\"\nmsgid \"Bild\"\nmsgstr \"picture\"\n"
    "msgid \"Bild\"\nmsgid_plural \"Bilder\"\nmsgstr[0] \"picture\"\nmsgstr[1] \"pictures\"\n"
    "msgid \"Zeile\"\nmsgstr \"line\\r\"\n"
    "msgid \"Zeile\"\nmsgstr line\n")
foreach(content IN LISTS refusals)
  make_table(bad "${content}")
  if(code EQUAL 0 OR NOT output MATCHES "bad\\.po")
    fail("taken, or refused without naming the file: ${content}")
  endif()
endforeach()

# No PO file at all: a table without rows.
file(REMOVE_RECURSE "${WORK_DIR}/none")
file(MAKE_DIRECTORY "${WORK_DIR}/none")
execute_process(COMMAND ${CMAKE_COMMAND} -DPO_DIR=${WORK_DIR}/none -DOUTPUT=${WORK_DIR}/none/Table.cpp
                        -P ${SOURCE_DIR}/cmake/PoTable.cmake RESULT_VARIABLE code)
file(READ "${WORK_DIR}/none/Table.cpp" source)
if(NOT code EQUAL 0 OR NOT source MATCHES "return {};")
  fail("no PO file: no empty table")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "PoTable.cmake:\n${failures}")
endif()
message(STATUS "PoTable.cmake: all cases pass")
