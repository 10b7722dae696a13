# add_sound_bank(<target> INPUT <source.txt> OUTPUT <bank.bin>)
#
# Builds the sound data of one bank with sm83tracks at build time: the bytes
# from $4001 on, for the sources to INCBIN there. Made again when the source or
# the tool changes. A relative INPUT is taken from the current source folder,
# a relative OUTPUT from the current binary folder. <target> builds with ALL;
# pass the OUTPUT file in the DEPENDS of add_sm83_image() (same folder) or
# <target> to add_dependencies().
function(add_sound_bank target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INPUT;OUTPUT" "")
  if(NOT arg_INPUT OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_sound_bank(${target}) needs INPUT and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_sound_bank(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sm83tracks -o "${output}" "${input}"
    DEPENDS sm83tracks "${input}"
    COMMENT "Building the sound data of ${arg_INPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
