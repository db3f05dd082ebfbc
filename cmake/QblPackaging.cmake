# SPDX-License-Identifier: MIT
# The Debian packages of qbl, one per install component, built by `cpack -G DEB` in a configured
# build tree:
#   runtime  libqbl<soname major>  the shared library
#   dev      libqbl-dev            headers, CMake package, pkg-config file, static library
#   tool     qbl                   the command-line tool, its man page and bash completion
#   gtk      libqbl-gtk            the GTK dialog library, packaged when a target installs it
#   qt       libqbl-qt             the Qt component, likewise
# The runtime packages a library needs come from dpkg-shlibdeps; the development packages that
# a static link and the pkg-config file need are listed for libqbl-dev.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qbl)
set(CPACK_PACKAGE_VENDOR "qbl developers")
set(CPACK_PACKAGE_CONTACT "qbl developers <qbl@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Binaries go into the packages stripped, as Debian ships them.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Another component's library (libqbl for the GTK library) is found in the build tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libqbl${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "${PROJECT_DESCRIPTION} (shared library)")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libqbl-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libicu-dev, libfreetype-dev, libfontconfig-dev, libpng-dev, libcairo2-dev, libglib2.0-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "${PROJECT_DESCRIPTION} (headers, CMake package, pkg-config file, static library)")
set(CPACK_COMPONENT_DEV_DEPENDS runtime)

set(CPACK_DEBIAN_TOOL_PACKAGE_NAME qbl)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_TOOL_DESCRIPTION "Command-line tool of the qbl library")
# The libraries the tool loads at first use, which dpkg-shlibdeps does not see.
if(QBL_TOOL_LAZY_PACKAGES)
  set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "${QBL_TOOL_LAZY_PACKAGES}")
endif()

set(CPACK_DEBIAN_GTK_PACKAGE_NAME libqbl-gtk)
set(CPACK_DEBIAN_GTK_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_GTK_DESCRIPTION "${PROJECT_DESCRIPTION} (GTK dialogs)")
set(CPACK_COMPONENT_GTK_DEPENDS runtime)

set(CPACK_DEBIAN_QT_PACKAGE_NAME libqbl-qt)
set(CPACK_DEBIAN_QT_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_QT_DESCRIPTION "${PROJECT_DESCRIPTION} (Qt component)")
set(CPACK_COMPONENT_QT_DEPENDS runtime)

include(CPack)
