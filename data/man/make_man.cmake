# Makes one gzipped manual page from a built program's own --help and --version, so that
# the page cannot drift from the program. Run with cmake -P and:
#   PROGRAM  the built program        NAME     the one-line description for NAME
#   INCLUDE  extra sections (.h2m)    OUTPUT   the page to write, without ".gz"
#   HELP2MAN, GZIP                    the tools
#   COMMANDS ON to add a COMMANDS section with each command's own --help
#   DATE     the page's date, YYYY-MM-DD
cmake_minimum_required(VERSION 3.25)

set(include_file "${INCLUDE}")
if(COMMANDS)
  execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
  endif()
  # The command names: the indented first words of the help's (sub)commands section.
  string(REPLACE "\n" ";" lines "${help}")
  set(in_commands OFF)
  set(commands "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[A-Za-z ]*[Cc]ommands:")
      set(in_commands ON)
    elseif(in_commands AND line MATCHES "^  +([a-z][a-z0-9-]*)( |$)")
      list(APPEND commands "${CMAKE_MATCH_1}")
    elseif(in_commands AND NOT line MATCHES "^ ")
      set(in_commands OFF)
    endif()
  endforeach()
  file(READ "${INCLUDE}" sections)
  if(NOT commands)
    # The page still holds the whole --help; only the commands' own help is missing.
    message(WARNING "no commands found in the help of ${PROGRAM}: the page has no COMMANDS")
  else()
    string(APPEND sections "[COMMANDS]\n")
  endif()
  get_filename_component(program_name "${PROGRAM}" NAME)
  foreach(command IN LISTS commands)
    # Narrower than a terminal, so that the page's indent still fits 80 columns.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env COLUMNS=73 "${PROGRAM}" ${command} --help
                    OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${PROGRAM} ${command} --help failed (${status})")
    endif()
    # The help as it prints, protected from roff: backslashes, and lines that start with a
    # control character.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(APPEND sections ".SS \"${program_name} ${command}\"\n.nf\n${text}.fi\n")
  endforeach()
  set(include_file "${OUTPUT}.h2m")
  file(WRITE "${include_file}" "${sections}")
endif()

# The help a little narrower than a terminal, so that no line of the page's source, with
# roff's escapes, is over 80 bytes.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env COLUMNS=73 "${HELP2MAN}" --no-info --section=1 "--name=${NAME}" "--include=${include_file}"
          "--output=${OUTPUT}" "${PROGRAM}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${PROGRAM} (${status})")
endif()
# The date as mandoc reads it (help2man writes "December 2026").
file(READ "${OUTPUT}" page)
string(REGEX REPLACE "\n\\.TH ([^ ]+) \"1\" \"[^\"]*\"" "\n.TH \\1 \"1\" \"${DATE}\"" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
# Debian's way: the most compression and no time stamp, so the same page gives the same file.
execute_process(COMMAND "${GZIP}" -9nf "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed for ${OUTPUT} (${status})")
endif()
