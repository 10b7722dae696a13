# add_sgb_border(<target> INPUT <border.txt> OUTPUT <block.bin>)
#
# Converts a border's text form with sgbborder at build time into the block
# that its bank holds from $4001, for the sources to INCBIN. Relative INPUT
# and OUTPUT paths are taken from the current source and binary folders.
# <target> builds with ALL; pass the OUTPUT file in the DEPENDS of
# add_sm83_image() (same folder) so the block exists before the image.
function(add_sgb_border target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INPUT;OUTPUT" "")
  if(NOT arg_INPUT OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_sgb_border(${target}) needs INPUT and OUTPUT")
  endif()
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sgbborder -o "${output}" "${input}"
    DEPENDS sgbborder "${input}"
    COMMENT "Converting the border ${arg_INPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
