# add_tile_data(<target> INPUT <tiles.txt>... OUTPUT <tiles.bin>
#               [BASE n] [COUNT n] [FILL d] [COLOURS dddd])
#
# Converts tile text (tile_text.h; several inputs are read as one) with sm83tiles at build time into tile
# data for the sources to INCBIN, or for add_compressed_block() to pack. The
# options are those of the tool. Relative INPUT paths are taken from the
# current source folder, OUTPUT from the current binary folder. <target>
# builds with ALL.
function(add_tile_data target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT;BASE;COUNT;FILL;COLOURS" "INPUT")
  if(NOT arg_INPUT OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_tile_data(${target}) needs INPUT and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_tile_data(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(inputs)
  foreach(file IN LISTS arg_INPUT)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND inputs "${file}")
  endforeach()
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(options)
  foreach(option IN ITEMS BASE COUNT FILL COLOURS)
    if(DEFINED arg_${option})
      string(TOLOWER ${option} name)
      list(APPEND options --${name} "${arg_${option}}")
    endif()
  endforeach()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sm83tiles ${options} -o "${output}" ${inputs}
    DEPENDS sm83tiles ${inputs}
    COMMENT "Converting ${arg_INPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
