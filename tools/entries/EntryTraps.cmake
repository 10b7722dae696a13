# add_entry_traps(<target> ENTRIES <entries.txt> OUTPUT <traps.asm>)
#
# Writes the assembly of the stand-ins for the entries of <entries.txt> that
# are not written yet (a trap at each `trap` entry, a ret at each
# `interim-ret` one) with sm83entries at build time. The sources INCLUDE it;
# pass OUTPUT in the DEPENDS of add_sm83_image() and its folder in
# INCLUDE_DIRS. Relative ENTRIES are taken from the current source folder,
# OUTPUT from the current binary folder.
function(add_entry_traps target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ENTRIES;OUTPUT" "")
  if(NOT arg_ENTRIES OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_entry_traps(${target}) needs ENTRIES and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_entry_traps(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(entries "${arg_ENTRIES}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sm83entries traps -o "${output}" "${entries}"
    DEPENDS sm83entries "${entries}"
    COMMENT "Writing the traps of ${arg_ENTRIES}"
    VERBATIM)
  add_custom_target(${target} DEPENDS "${output}")
endfunction()

# add_entry_check(<target> ENTRIES <entries.txt> MAP <map> IMAGE <rom> OUTPUT <interpreted.txt>
#                 [INTERPRETED <interpreter_entries.txt>] [DEPENDS <targets or files...>])
#
# Checks the assembled image and its map against <entries.txt> at build time
# (every written or interim entry has its label at its place, on an
# instruction; no section's last instruction runs on into a gap before the
# next) and writes <interpreted.txt>, the list of entries that start in the interpreter for
# add_translated_image(INTERPRETED): the entries of INTERPRETED that are not
# traps. A failed check fails the build until it passes. Pass the
# add_sm83_image() target in DEPENDS. Relative ENTRIES, INTERPRETED and
# DEPENDS files are taken from the current source folder, MAP, IMAGE and OUTPUT
# from the current binary folder.
function(add_entry_check target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ENTRIES;MAP;IMAGE;OUTPUT;INTERPRETED" "DEPENDS")
  if(NOT arg_ENTRIES OR NOT arg_MAP OR NOT arg_IMAGE OR NOT arg_OUTPUT)
    message(FATAL_ERROR "add_entry_check(${target}) needs ENTRIES, MAP, IMAGE and OUTPUT")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_entry_check(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(entries "${arg_ENTRIES}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(map "${arg_MAP}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(image "${arg_IMAGE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(args -m "${map}" -r "${image}" -o "${output}")
  set(inputs "${entries}" "${map}" "${image}")
  if(arg_INTERPRETED)
    get_filename_component(interpreted "${arg_INTERPRETED}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND args -i "${interpreted}")
    list(APPEND inputs "${interpreted}")
  endif()
  set(depend_files)
  set(depend_targets)
  foreach(item IN LISTS arg_DEPENDS)
    if(TARGET "${item}")
      list(APPEND depend_targets "${item}")
    else()
      get_filename_component(item "${item}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      list(APPEND depend_files "${item}")
    endif()
  endforeach()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sm83entries check ${args} "${entries}"
    DEPENDS sm83entries ${inputs} ${depend_files}
    COMMENT "Checking ${arg_MAP} against ${arg_ENTRIES}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
  if(depend_targets)
    add_dependencies(${target} ${depend_targets})
  endif()
endfunction()
