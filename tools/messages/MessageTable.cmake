# add_message_table(<target> SOURCE <table.txt> CHARMAP <charmap.txt> OUTPUT <table.bin>)
#
# Builds one message table with sm83msg at build time from its source and the
# character table, for the sources to INCBIN at the table's address. Relative
# SOURCE and CHARMAP paths are taken from the current source folder, OUTPUT
# from the current binary folder. Pass the OUTPUT file in the DEPENDS of
# add_sm83_image() so the table exists before the image is assembled.
function(add_message_table target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;CHARMAP;OUTPUT" "")
  if(NOT arg_SOURCE OR NOT arg_CHARMAP OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_message_table(${target}) needs SOURCE, CHARMAP and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_message_table(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(source "${arg_SOURCE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(charmap "${arg_CHARMAP}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sm83msg -c "${charmap}" -o "${output}" "${source}"
    DEPENDS sm83msg "${source}" "${charmap}"
    COMMENT "Building message table ${arg_SOURCE}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
