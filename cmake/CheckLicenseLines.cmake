# SPDX-License-Identifier: MIT
# Checks that every C and C++ source and header of the project starts with its license line
# ("// SPDX-License-Identifier: MIT"), so that a file copied out of the tree still says under
# which terms it may be used:
#   cmake -DSOURCE_DIR=<source> -P CheckLicenseLines.cmake
set(missing "")
foreach(dir qbl tools tests bench fuzz examples)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.c)
  foreach(f ${files})
    file(STRINGS ${f} first LIMIT_COUNT 1)
    if(NOT first STREQUAL "// SPDX-License-Identifier: MIT")
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      string(APPEND missing "  ${rel}\n")
    endif()
  endforeach()
endforeach()
if(missing)
  message(FATAL_ERROR "Files without the license line \"// SPDX-License-Identifier: MIT\" first:\n${missing}")
endif()
message(STATUS "every source file carries its license line")
