# SPDX-License-Identifier: MIT
# Checks that every public header (qbl/**/*.h but *_internal.h) says whether it may be used from
# several threads: a "Thread safety: <text>." line, and one in the comment of each class, whose
# text begins with one of the agreed phrases (docs/architecture.md, "Thread safety"):
#   cmake -DSOURCE_DIR=. -P CheckThreadSafety.cmake
file(GLOB_RECURSE headers ${SOURCE_DIR}/qbl/*.h)
list(FILTER headers EXCLUDE REGEX "_internal\\.h$")
set(phrases "safe from several threads|one thread at a time|not synchronised|each included header")
set(failures "")
foreach(header ${headers})
  file(RELATIVE_PATH name ${SOURCE_DIR} ${header})
  file(READ ${header} text)
  # Semicolons would split the lists below; commas read the same for these checks.
  string(REPLACE ";" "," text "${text}")
  string(REGEX MATCHALL "// Thread safety: [^\n]*" lines "${text}")
  if(NOT lines)
    string(APPEND failures "${name}: no \"Thread safety:\" line\n")
  endif()
  foreach(line ${lines})
    if(NOT line MATCHES "^// Thread safety: (${phrases})[^\n]*\\.$")
      string(APPEND failures "${name}: \"${line}\" is not one of the agreed forms\n")
    endif()
  endforeach()
  string(REGEX MATCHALL "\n[^\n]*\n(class|struct) [A-Za-z0-9_ ]+( final)? *[:{]" classes "${text}")
  foreach(class ${classes})
    if(NOT class MATCHES "^\n// Thread safety: ")
      string(REGEX MATCH "(class|struct) [^\n]*" declaration "${class}")
      string(APPEND failures "${name}: \"${declaration}\" has no \"Thread safety:\" line\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
