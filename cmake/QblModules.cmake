# SPDX-License-Identifier: MIT
# The module targets of qbl and the library made of them.
#
# Every module (or part of a module that builds on higher modules) is an object library
# `qbl_<name>` that declares the modules it builds on. Three checks keep that graph honest:
#   - the usage requirements: a target sees only the libraries of the modules it declares;
#   - the linker: `qbl_linkcheck_<name>` links each module with what it declares, and nothing
#     else, into a shared object with --no-undefined, so a call into an undeclared module fails
#     the build;
#   - the ctest test `layering`: no source includes a header of a module its target does not
#     declare, nor an internal header (`*_internal.h`) of another target that it does not list
#     under INTERNAL (cmake/CheckLayers.cmake).
# docs/architecture.md draws the graph.

# qbl_module(<name> [FILES <file>...] [DEPENDS <module>...] [INTERNAL <header>...]
#            [EXTERNAL <target>...])
#
# Declares module <name>. Its files are qbl/<name>/*.h and *.cpp, or the files under qbl/ listed
# by FILES, one by one, for a target that holds part of a module (such a target's files leave the
# directory's own target). DEPENDS names the modules it builds on directly; EXTERNAL the libraries outside qbl
# it links.
function(qbl_module name)
  cmake_parse_arguments(M "" "" "FILES;DEPENDS;INTERNAL;EXTERNAL" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QBL_MODULES ${name})
  set_property(GLOBAL PROPERTY QBL_MODULE_${name}_DEPENDS ${M_DEPENDS})
  set_property(GLOBAL PROPERTY QBL_MODULE_${name}_EXTERNAL ${M_EXTERNAL})
  set_property(GLOBAL PROPERTY QBL_MODULE_${name}_INTERNAL ${M_INTERNAL})
  if(M_FILES)
    list(TRANSFORM M_FILES PREPEND ${PROJECT_SOURCE_DIR}/qbl/)
    # Listed one by one, so that a new file in the directory joins the directory's own target
    # and never a split target by accident; a listed file that is missing is an error.
    foreach(file ${M_FILES})
      if(NOT EXISTS ${file})
        message(FATAL_ERROR "qbl_module(${name}): ${file} does not exist")
      endif()
    endforeach()
    set(files ${M_FILES})
    set_property(GLOBAL APPEND PROPERTY QBL_CLAIMED_FILES ${files})
  else()
    file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qbl/${name}/*.h
         ${PROJECT_SOURCE_DIR}/qbl/${name}/*.cpp)
    set_property(GLOBAL PROPERTY QBL_MODULE_${name}_OWNS_DIR ON)
  endif()
  set_property(GLOBAL PROPERTY QBL_MODULE_${name}_FILES ${files})
endfunction()

# The modules <name> builds on, directly or through others, into <out>.
function(qbl_module_closure name out)
  get_property(direct GLOBAL PROPERTY QBL_MODULE_${name}_DEPENDS)
  set(result ${direct})
  foreach(dep ${direct})
    qbl_module_closure(${dep} sub)
    list(APPEND result ${sub})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Creates the module targets, the library `qbl` that users link, the static `qbl_internal` that
# the tool, tests, benchmarks and fuzzers link (they may use internal helpers, which the shared
# library does not export), the link checks and the description that the layering test reads.
function(qbl_build_library)
  get_property(modules GLOBAL PROPERTY QBL_MODULES)
  get_property(claimed GLOBAL PROPERTY QBL_CLAIMED_FILES)
  set(all_objects)
  set(all_external)
  set(layers "")
  foreach(m ${modules})
    get_property(files GLOBAL PROPERTY QBL_MODULE_${m}_FILES)
    get_property(owns_dir GLOBAL PROPERTY QBL_MODULE_${m}_OWNS_DIR)
    if(owns_dir AND claimed)
      list(REMOVE_ITEM files ${claimed})
    endif()
    get_property(deps GLOBAL PROPERTY QBL_MODULE_${m}_DEPENDS)
    get_property(external GLOBAL PROPERTY QBL_MODULE_${m}_EXTERNAL)
    list(APPEND all_external ${external})
    list(TRANSFORM deps PREPEND qbl_ OUTPUT_VARIABLE dep_targets)
    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(sources)
      add_library(qbl_${m} OBJECT ${sources})
      set_target_properties(qbl_${m} PROPERTIES POSITION_INDEPENDENT_CODE ON
                                                CXX_VISIBILITY_PRESET hidden
                                                VISIBILITY_INLINES_HIDDEN ON)
      # Calls between the library's own functions bind inside it, exported or not.
      target_compile_options(qbl_${m} PRIVATE -fno-semantic-interposition)
      target_include_directories(qbl_${m} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
      target_link_libraries(qbl_${m} PUBLIC ${dep_targets} ${external})
      list(APPEND all_objects $<TARGET_OBJECTS:qbl_${m}>)
    else()
      add_library(qbl_${m} INTERFACE)
      target_include_directories(qbl_${m} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
      target_link_libraries(qbl_${m} INTERFACE ${dep_targets} ${external})
    endif()
    qbl_module_closure(${m} closure)
    get_property(internal GLOBAL PROPERTY QBL_MODULE_${m}_INTERNAL)
    string(APPEND layers "set(QBL_LAYER_${m}_FILES \"${files}\")\n"
                         "set(QBL_LAYER_${m}_ALLOWED \"${m};${closure}\")\n"
                         "set(QBL_LAYER_${m}_INTERNAL \"${internal}\")\n")
  endforeach()
  list(REMOVE_DUPLICATES all_external)
  string(APPEND layers "set(QBL_LAYERS \"${modules}\")\n")
  file(WRITE ${PROJECT_BINARY_DIR}/qbl_layers.cmake "${layers}")

  add_library(qbl ${all_objects})
  add_library(qbl::qbl ALIAS qbl)
  target_include_directories(qbl PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(qbl PRIVATE ${all_external})
  set_target_properties(qbl PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                                       POSITION_INDEPENDENT_CODE ON)

  # The package frame starts the modules before main; a static client must pull it in.
  if(BUILD_SHARED_LIBS)
    # The static form of the installed library, libqbl.a beside libqbl.so.
    add_library(qbl_static STATIC ${all_objects})
    target_include_directories(qbl_static PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                                 $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_link_libraries(qbl_static PRIVATE ${all_external})
    target_link_options(qbl_static INTERFACE "LINKER:--undefined=qbl_package_anchor")
    set_target_properties(qbl_static PROPERTIES OUTPUT_NAME qbl)
    add_library(qbl_internal STATIC ${all_objects})
    target_include_directories(qbl_internal PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(qbl_internal PUBLIC ${all_external})
    target_link_options(qbl_internal INTERFACE "LINKER:--undefined=qbl_package_anchor")
  else()
    target_link_options(qbl INTERFACE "LINKER:--undefined=qbl_package_anchor")
    add_library(qbl_internal ALIAS qbl)
  endif()

  # Instrumented builds link runtimes that a plain shared object check does not see.
  if(NOT QBL_SANITIZE AND NOT QBL_BUILD_FUZZ)
    foreach(m ${modules})
      get_target_property(type qbl_${m} TYPE)
      if(NOT type STREQUAL "OBJECT_LIBRARY")
        continue()
      endif()
      qbl_module_closure(${m} closure)
      set(objects)
      set(external)
      foreach(dep ${m} ${closure})
        get_property(dep_external GLOBAL PROPERTY QBL_MODULE_${dep}_EXTERNAL)
        list(APPEND external ${dep_external})
        get_target_property(type qbl_${dep} TYPE)
        if(type STREQUAL "OBJECT_LIBRARY")
          list(APPEND objects $<TARGET_OBJECTS:qbl_${dep}>)
        endif()
      endforeach()
      add_library(qbl_linkcheck_${m} SHARED ${objects})
      target_link_libraries(qbl_linkcheck_${m} PRIVATE ${external})
      target_link_options(qbl_linkcheck_${m} PRIVATE "LINKER:--no-undefined")
      set_target_properties(qbl_linkcheck_${m} PROPERTIES
                            LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/linkcheck)
    endforeach()
  endif()
endfunction()
