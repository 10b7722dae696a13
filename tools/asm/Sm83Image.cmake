# add_sm83_image(<target> OUTPUT <rom> MAP <map> MAIN <main.asm> [LINES <lines>]
#                [DEPENDS <files...>] [INCLUDE_DIRS <dirs...>])
#
# Builds the cartridge image <rom> and its map <map> (and the source line of
# each instruction, <lines>) from <main.asm> with sm83asm. The tool writes a dependency file listing every INCLUDE and INCBIN,
# so edits to any of them rebuild the image; DEPENDS adds further files.
# <target> builds with ALL and can be used in add_dependencies().
function(add_sm83_image target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT;MAP;MAIN;LINES" "DEPENDS;INCLUDE_DIRS")
  if(NOT arg_OUTPUT OR NOT arg_MAP OR NOT arg_MAIN)
    message(FATAL_ERROR "add_sm83_image(${target}) needs OUTPUT, MAP and MAIN")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_sm83_image(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()

  get_filename_component(rom "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(map "${arg_MAP}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(main "${arg_MAIN}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(depfile "${CMAKE_CURRENT_BINARY_DIR}/${target}.d")
  set(lines)
  set(lines_args)
  if(arg_LINES)
    get_filename_component(lines "${arg_LINES}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    set(lines_args -l "${lines}")
  endif()

  set(include_args)
  foreach(dir IN LISTS arg_INCLUDE_DIRS)
    get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND include_args -I "${dir}")
  endforeach()
  set(depends)
  foreach(file IN LISTS arg_DEPENDS)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND depends "${file}")
  endforeach()

  add_custom_command(
    OUTPUT "${rom}" "${map}" ${lines}
    COMMAND sm83asm -o "${rom}" -m "${map}" ${lines_args} -d "${depfile}" ${include_args} "${main}"
    DEPENDS sm83asm "${main}" ${depends}
    DEPFILE "${depfile}"
    COMMENT "Assembling ${arg_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${rom}" "${map}")
endfunction()
