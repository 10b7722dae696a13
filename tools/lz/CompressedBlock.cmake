# add_compressed_block(<target> INPUT <file> OUTPUT <block.bin>)
#
# Compresses <file> with sm83lz at build time into <block.bin>, one block of
# the cartridge's LZ format for the sources to INCBIN. The block is made
# again when the input or the tool changes; the same input always gives the
# same block. Relative INPUT and OUTPUT paths are taken from the current
# binary folder, where converted inputs are made. <target> builds with ALL;
# pass the OUTPUT file in the DEPENDS of add_sm83_image() (same folder) or
# <target> to add_dependencies() (another folder), so the block exists before
# the image is assembled.
function(add_compressed_block target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INPUT;OUTPUT" "")
  if(NOT arg_INPUT OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_compressed_block(${target}) needs INPUT and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_compressed_block(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sm83lz -o "${output}" "${input}"
    DEPENDS sm83lz "${input}"
    COMMENT "Compressing ${arg_INPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
