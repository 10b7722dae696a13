# Include walls of the tree: the runtime includes only runtime/ headers and no
# SDL or Dear ImGui; SDL and Dear ImGui are included only in host/platform_sdl.
#   cmake -DSOURCE_DIR=<checkout> -P check_layering.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(problems "")

file(GLOB_RECURSE runtime_files "${SOURCE_DIR}/runtime/*.h" "${SOURCE_DIR}/runtime/*.cpp")
foreach(file ${runtime_files})
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"" AND NOT line MATCHES "#[ \t]*include[ \t]*\"runtime/")
      list(APPEND problems "${file}: ${line} (the runtime includes only runtime/ headers)")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE all_files
  "${SOURCE_DIR}/runtime/*.h" "${SOURCE_DIR}/runtime/*.cpp"
  "${SOURCE_DIR}/host/*.h" "${SOURCE_DIR}/host/*.cpp"
  "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp")
foreach(file ${all_files})
  if(file MATCHES "/host/platform_sdl/")
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include.*(SDL|imgui)")
  foreach(line ${includes})
    list(APPEND problems "${file}: ${line} (SDL and Dear ImGui belong in host/platform_sdl)")
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "Layering problems:\n${text}")
endif()
message(STATUS "Layering: runtime/ self-contained, SDL only in host/platform_sdl")
