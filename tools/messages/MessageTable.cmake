# add_message_table(<target> SOURCE <table.txt> CHARMAP <charmap.txt> OUTPUT <table.bin>
#                   [COUNTS <counts.inc>])
#
# Builds one message table with sm83msg at build time from its source and the
# character table, for the sources to INCBIN at the table's address. Relative
# SOURCE and CHARMAP paths are taken from the current source folder, OUTPUT
# from the current binary folder. Pass the OUTPUT file in the DEPENDS of
# add_sm83_image() so the table exists before the image is assembled. COUNTS
# also writes the groups' message counts as assembler constants.
function(add_message_table target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;CHARMAP;OUTPUT;COUNTS" "")
  if(NOT arg_SOURCE OR NOT arg_CHARMAP OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_message_table(${target}) needs SOURCE, CHARMAP and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_message_table(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(source "${arg_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(charmap "${arg_CHARMAP}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(outputs "${output}")
  set(count_args)
  if(arg_COUNTS)
    get_filename_component(counts "${arg_COUNTS}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    list(APPEND outputs "${counts}")
    set(count_args --counts "${counts}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND sm83msg -c "${charmap}" -o "${output}" ${count_args} "${source}"
    DEPENDS sm83msg "${source}" "${charmap}"
    COMMENT "Building message table ${arg_SOURCE}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
