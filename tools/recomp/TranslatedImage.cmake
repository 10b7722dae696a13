# add_translated_image(<target> IMAGE <rom> PREFIX <prefix>
#                      [MAP <map>] [INTERPRETED <file>] [NAMESPACE <ns>] [NAME <text>]
#                      [FILES <n>] [MAX_BODY <n>] [RUNTIME <runtime target>]
#                      [OBSERVED_TARGET <target>] [DEPENDS <targets or files...>])
#
# Translates the cartridge image <rom> with sm83recomp at build time (from its
# map, or by recursive descent without one) and builds the generated sources
# into the static library <target>, linked with RUNTIME (default
# quillfire_runtime). The sources are regenerated when the image, the map, the
# list of interpreted entries or the tool change. Consumers include
# "<target>/image.h" and register the image with
# gbrt_set_translated_image(&<ns>::<prefix>image).
#
# OBSERVED_TARGET builds the same sources a second time against
# quillfire_runtime_observed, where every bus access is reported. DEPENDS names
# further files, or targets that must run first (the add_sm83_image() target
# that builds IMAGE). Relative IMAGE and MAP paths are taken from the current
# binary folder, INTERPRETED and DEPENDS files from the current source folder.
function(add_translated_image target)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
    "IMAGE;MAP;INTERPRETED;PREFIX;NAMESPACE;NAME;FILES;MAX_BODY;RUNTIME;OBSERVED_TARGET" "DEPENDS")
  if(NOT arg_IMAGE OR NOT arg_PREFIX)
    message(FATAL_ERROR "add_translated_image(${target}) needs IMAGE and PREFIX")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_translated_image(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_FILES)
    set(arg_FILES 8)
  endif()
  if(NOT arg_RUNTIME)
    set(arg_RUNTIME quillfire_runtime)
  endif()

  get_filename_component(image "${arg_IMAGE}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(args -o "${out}" -p "${arg_PREFIX}" --files "${arg_FILES}")
  set(inputs "${image}")
  if(arg_MAP)
    get_filename_component(map "${arg_MAP}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    list(APPEND args -m "${map}")
    list(APPEND inputs "${map}")
  endif()
  if(arg_INTERPRETED)
    get_filename_component(interpreted "${arg_INTERPRETED}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND args -i "${interpreted}")
    list(APPEND inputs "${interpreted}")
  endif()
  if(arg_NAMESPACE)
    list(APPEND args -n "${arg_NAMESPACE}")
  endif()
  if(arg_NAME)
    list(APPEND args --name "${arg_NAME}")
  endif()
  if(arg_MAX_BODY)
    list(APPEND args --max-body "${arg_MAX_BODY}")
  endif()

  # The tool writes exactly these files (see generated_file_names()).
  set(sources "${out}/image.cpp")
  math(EXPR last "${arg_FILES} - 1")
  foreach(i RANGE ${last})
    if(i LESS 10)
      set(i "0${i}")
    endif()
    list(APPEND sources "${out}/routines_${i}.cpp")
  endforeach()
  set(headers "${out}/routines.h" "${out}/image.h")

  # Targets among DEPENDS (the one that assembles the image, say) run first.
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
    OUTPUT ${sources} ${headers}
    COMMAND sm83recomp ${args} "${image}"
    DEPENDS sm83recomp ${inputs} ${depend_files}
    COMMENT "Translating ${arg_IMAGE}"
    VERBATIM)
  # One driver for the command, so two libraries built from it never run it twice at once.
  add_custom_target(${target}_sources DEPENDS ${sources} ${headers})
  if(depend_targets)
    add_dependencies(${target}_sources ${depend_targets})
  endif()

  # Guest calls are tail calls: the compiler must turn them into jumps in every
  # configuration (-Og would not). The sources are a thin layer over runtime
  # calls, so -O1 with line tables only: -O2 with full debug information takes
  # twice as long to compile for half a per cent of speed. Under the
  # sanitizers, g++ keeps a frame for the stack redzones of a body's locals and
  # calls instead of jumping, so the bodies' stack is left unchecked there
  # (heap and global accesses stay checked; clang's musttail needs no help).
  set(sanitized_gnu "$<AND:$<BOOL:${QUILLFIRE_SANITIZE}>,$<CXX_COMPILER_ID:GNU>>")
  set_source_files_properties(${sources} PROPERTIES
    GENERATED TRUE
    COMPILE_OPTIONS "-O1;-foptimize-sibling-calls;$<$<CONFIG:Debug,RelWithDebInfo>:-g1>;$<${sanitized_gnu}:--param=asan-stack=0>")

  set(libraries ${target})
  if(arg_OBSERVED_TARGET)
    list(APPEND libraries ${arg_OBSERVED_TARGET})
  endif()
  foreach(library IN LISTS libraries)
    add_library(${library} STATIC ${sources})
    add_dependencies(${library} ${target}_sources)
    target_include_directories(${library} PRIVATE "${out}" PUBLIC "${CMAKE_CURRENT_BINARY_DIR}")
    if(library STREQUAL target)
      target_link_libraries(${library} PUBLIC ${arg_RUNTIME})
    else()
      target_link_libraries(${library} PUBLIC quillfire_runtime_observed)
    endif()
  endforeach()
endfunction()
