# add_charmap_include(<target> INPUT <charmap.txt> OUTPUT <charmap.inc>)
#
# Converts the character table with sm83charmap at build time into CHARMAP
# lines for the sources to INCLUDE. Relative INPUT paths are taken from the
# current source folder, OUTPUT from the current binary folder. <target>
# builds with ALL.
function(add_charmap_include target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INPUT;OUTPUT" "")
  if(NOT arg_INPUT OR NOT arg_OUTPUT OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_charmap_include(${target} INPUT <file> OUTPUT <file>)")
  endif()
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sm83charmap -o "${output}" "${input}"
    DEPENDS sm83charmap "${input}"
    COMMENT "Converting ${arg_INPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
