# add_event_scripts(<target> BANKS <banks.txt> OUTPUT <scripts.asm>)
#
# Converts the event scripts (the bank list and the group files group_GG.txt
# beside it) with sm83events at build time, with the command list of
# tools/events. Relative BANKS paths are taken from the current source folder,
# OUTPUT from the current binary folder. Pass the OUTPUT file in the DEPENDS
# of add_sm83_image(). <target> builds with ALL. The folder is a dependency
# too, so that a group file taken away converts the scripts again.
set(SM83EVENTS_COMMANDS ${CMAKE_CURRENT_LIST_DIR}/commands.txt CACHE INTERNAL "")
function(add_event_scripts target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BANKS;OUTPUT" "")
  if(NOT arg_BANKS OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_event_scripts(${target}) needs BANKS and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_event_scripts(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(banks "${arg_BANKS}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(folder "${banks}" DIRECTORY)
  file(GLOB group_files CONFIGURE_DEPENDS ${folder}/group_*.txt)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sm83events -c "${SM83EVENTS_COMMANDS}" -o "${output}" "${banks}"
    DEPENDS sm83events "${banks}" ${group_files} "${SM83EVENTS_COMMANDS}" "${folder}"
    COMMENT "Converting the event scripts"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()

# add_event_script_group(<target> BANKS <banks.txt> GROUP <group file> AT <$AAAA> OUTPUT <group.asm>)
#
# Converts one group file alone (a test's own scripts, `sm83events --at`): its
# word table and scripts at <$AAAA> of the group's bank, and its entry of the
# bank's group table naming them. Relative paths as in add_event_scripts().
function(add_event_script_group target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BANKS;GROUP;AT;OUTPUT" "")
  if(NOT arg_BANKS OR NOT arg_GROUP OR NOT arg_AT OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_event_script_group(${target}) needs BANKS, GROUP, AT and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_event_script_group(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(banks "${arg_BANKS}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(group "${arg_GROUP}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sm83events -c "${SM83EVENTS_COMMANDS}" -o "${output}" --at "${arg_AT}" "${banks}" "${group}"
    DEPENDS sm83events "${banks}" "${group}" "${SM83EVENTS_COMMANDS}"
    COMMENT "Converting the event scripts of ${arg_GROUP}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
