# SPDX-License-Identifier: MIT
# The layering test: every qbl source includes only headers of its own module target and of the
# modules that target declares, and internal headers (*_internal.h) of other targets only where
# its target lists them under INTERNAL. Run as
#   cmake -DLAYERS=<build>/qbl_layers.cmake -DSOURCE_DIR=<source> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
include(${LAYERS})

# Which target each file belongs to, by its path relative to the source directory.
foreach(m ${QBL_LAYERS})
  foreach(f ${QBL_LAYER_${m}_FILES})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    set(OWNER_${rel} ${m})
  endforeach()
endforeach()

set(violations "")
foreach(m ${QBL_LAYERS})
  foreach(f ${QBL_LAYER_${m}_FILES})
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"qbl/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      if(NOT DEFINED OWNER_${header})
        string(APPEND violations "  ${rel}: ${header} belongs to no module target\n")
      elseif(NOT "${OWNER_${header}}" IN_LIST QBL_LAYER_${m}_ALLOWED)
        string(APPEND violations
               "  ${rel} (${m}): ${header} is in ${OWNER_${header}}, which ${m} does not build on\n")
      elseif(header MATCHES "_internal\\.h$" AND NOT OWNER_${header} STREQUAL m)
        string(REGEX REPLACE "^qbl/" "" listed ${header})
        if(NOT listed IN_LIST QBL_LAYER_${m}_INTERNAL)
          string(APPEND violations
                 "  ${rel} (${m}): ${header} is internal to ${OWNER_${header}}; "
                 "list it under INTERNAL in qbl_module(${m})\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that cross the module graph (docs/architecture.md):\n${violations}")
endif()
message(STATUS "every include follows the module graph")
