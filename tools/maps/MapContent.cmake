# add_map_content(<target> KIND <kind> INPUT <source> OUTPUT <file>
#                 [ATTRIBUTES <file>] [OPTIONS <tool options...>])
#
# Converts one map content source with sm83maps at build time (kinds and
# options as the tool's). Relative INPUT paths are taken from the current
# source folder, OUTPUT and ATTRIBUTES from the current binary folder.
# <target> builds with ALL.
function(add_map_content target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "KIND;INPUT;OUTPUT;ATTRIBUTES" "OPTIONS")
  if(NOT arg_KIND OR NOT arg_INPUT OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_map_content(${target}) needs KIND, INPUT and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_map_content(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(outputs "${output}")
  set(options ${arg_OPTIONS})
  if(arg_ATTRIBUTES)
    get_filename_component(attributes "${arg_ATTRIBUTES}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    list(APPEND outputs "${attributes}")
    list(APPEND options -a "${attributes}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND sm83maps ${arg_KIND} ${options} -o "${output}" "${input}"
    DEPENDS sm83maps "${input}"
    COMMENT "Converting ${arg_INPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
