# Fails with MISSING, the message of a build configured without the public
# test ROMs (where they were looked for, how to name their folder); passes
# when it is empty.
#   cmake -DMISSING=<message> -P testrom_folder_found.cmake
if(NOT "${MISSING}" STREQUAL "")
  message(FATAL_ERROR "${MISSING}")
endif()
