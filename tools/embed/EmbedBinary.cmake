# add_embedded_binary(<target> INPUT <file> DATA_NAME <name> SIZE_NAME <name>)
#
# Makes the static library <target> from a C++ source that embed_binary
# generates from <file>: `const uint8_t <DATA_NAME>[]` with the file's bytes
# and `const size_t <SIZE_NAME>` with its length. The source is rebuilt when
# the file changes; the same bytes always give the same source. A relative
# INPUT is taken from the current binary folder (it is usually built there).
function(add_embedded_binary target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INPUT;DATA_NAME;SIZE_NAME" "")
  if(NOT arg_INPUT OR NOT arg_DATA_NAME OR NOT arg_SIZE_NAME)
    message(FATAL_ERROR "add_embedded_binary(${target}) needs INPUT, DATA_NAME and SIZE_NAME")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_embedded_binary(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_data.cpp")
  add_custom_command(
    OUTPUT "${source}"
    COMMAND embed_binary "${input}" "${source}" ${arg_DATA_NAME} ${arg_SIZE_NAME}
    DEPENDS embed_binary "${input}"
    COMMENT "Embedding ${arg_INPUT}"
    VERBATIM)
  add_library(${target} STATIC "${source}")
endfunction()
