# Debian packages of the build tree: `cpack -G DEB` (scripts/package) makes
# one package per install component, split as a distribution splits a
# library, installed under /usr:
#
#   component        package                    what
#   runtime          libstacklet2               libstacklet.so.2
#   qt_runtime       libstacklet-qt2            libstacklet-qt.so.2, the Qt widget
#   dev              libstacklet-dev            headers, CMake packages, pkg-config modules, the .so links
#   tools            stacklet-tools             stacklet, stacklet-designer, man pages, desktop entry, icon
#   designer_plugin  stacklet-designer-plugin   Qt Designer's plugin, in Qt's plugin folder
#   doc              libstacklet-doc            the user documents and the API reference
#   qml              qml6-module-stacklet       the Qt Quick module, made when a target installs into it
#
# Each carries its copyright file (made from LICENSE), and its dependencies:
# dpkg-shlibdeps finds the system libraries the files load, and each package
# names the packages of this build it needs at the same version. The library
# packages have shlibs files, so packages built against them depend on them
# in turn.
include(GNUInstallDirs)

get_cmake_property(stacklet_components COMPONENTS)
set(stacklet_packages runtime qt_runtime dev tools designer_plugin doc qml)
set(CPACK_COMPONENTS_ALL)
foreach(component IN LISTS stacklet_packages)
  if(component IN_LIST stacklet_components)
    list(APPEND CPACK_COMPONENTS_ALL ${component})
  endif()
endforeach()
list(JOIN CPACK_COMPONENTS_ALL "|" stacklet_packaged_regex)
# Every file installed belongs to a package.
list(REMOVE_ITEM stacklet_components ${stacklet_packages})
if(stacklet_components)
  message(FATAL_ERROR "install rules outside the packages' components: ${stacklet_components}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stacklet)
set(CPACK_PACKAGE_VENDOR "The StackletLib authors")
set(CPACK_PACKAGE_CONTACT "StackletLib maintainers <maintainers@stacklet.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries are found in the build tree; the packages that hold them
# are named through the components' dependencies below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

# Releases carry no debug sections, as `cmake --install --strip` installs.
set(CPACK_STRIP_FILES ON)

# A description is its summary line, then paragraphs (CPack indents them and
# marks the empty lines).
set(summary "stacked side menu bar control for C++ and Qt 6")
string(CONCAT about "StackletLib is a stacked menu bar for the side of a window: up to six\n"
                    "groups with header buttons, the current group's items (32 x 32 icons\n"
                    "with captions) between them, sliding headers and scroll arrows.")

# stacklet_debian_package(<component> <package> <section> <summary> <about>
#                         [DEPENDS <component>...] [EXTRA_DEPENDS <debian dependency>...] [ALL])
function(stacklet_debian_package component package section summary about)
  cmake_parse_arguments(PARSE_ARGV 5 arg "ALL" "" "DEPENDS;EXTRA_DEPENDS")
  # A component this build does not install (no Qt, no QML module yet) makes no package.
  if(NOT component IN_LIST CPACK_COMPONENTS_ALL)
    return()
  endif()
  list(FILTER arg_DEPENDS INCLUDE REGEX "^(${stacklet_packaged_regex})$")
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  set(CPACK_COMPONENT_${upper}_DESCRIPTION "${summary}\n${about}" PARENT_SCOPE)
  set(CPACK_COMPONENT_${upper}_DEPENDS ${arg_DEPENDS} PARENT_SCOPE)
  if(arg_EXTRA_DEPENDS)
    list(JOIN arg_EXTRA_DEPENDS ", " extra)
    set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "${extra}" PARENT_SCOPE)
  endif()
  if(arg_ALL)
    set(CPACK_DEBIAN_${upper}_PACKAGE_ARCHITECTURE all PARENT_SCOPE)
  endif()
  # The copyright file of the package, installed only with its component.
  install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endfunction()

# The machine-readable copyright file, with the licence text of LICENSE.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) [^\n]*" holder "${licence}")
string(REGEX REPLACE "^Copyright \\(c\\) " "" holder "${holder}")
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" terms "${licence}")
string(REGEX REPLACE "\n+$" "" terms "${terms}")
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REGEX REPLACE "\n" "\n " terms "${terms}")
file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: StackletLib\n\n"
  "Files: *\n"
  "Copyright: ${holder}\n"
  "License: Expat\n"
  " ${terms}\n")

# libcurl is opened at run time by the first URL read, so dpkg-shlibdeps
# cannot see it: the runtime names it (7.85 brought the protocol-string
# options the downloads set).
stacklet_debian_package(runtime libstacklet2 libs "${summary} (library)"
  "${about}\n\nThis package holds the library programs run on."
  EXTRA_DEPENDS "libcurl4 (>= 7.85)")
stacklet_debian_package(dev libstacklet-dev libdevel "${summary} (development files)"
  "${about}\n\nThis package holds the headers, the CMake packages Stacklet,\nStackletWidgets and StackletLib, and the pkg-config modules stacklet and\nstacklet-qt."
  DEPENDS runtime qt_runtime qml
  EXTRA_DEPENDS qt6-base-dev libfreetype-dev libfontconfig-dev libpng-dev libjpeg-dev)
stacklet_debian_package(qt_runtime libstacklet-qt2 libs "${summary} (Qt widget)"
  "${about}\n\nThis package holds the Qt 6 widget that hosts the control."
  DEPENDS runtime)
stacklet_debian_package(tools stacklet-tools devel "${summary} (tools)"
  "${about}\n\nThis package holds stacklet, which runs scenarios and renders forms\nheadless, and stacklet-designer, which designs forms."
  DEPENDS runtime)
stacklet_debian_package(designer_plugin stacklet-designer-plugin devel "${summary} (Qt Designer plugin)"
  "${about}\n\nThis package puts the widget in Qt Designer's widget box."
  DEPENDS qt_runtime)
stacklet_debian_package(doc libstacklet-doc doc "${summary} (documentation)"
  "${about}\n\nThis package holds the user documents and the API reference."
  ALL)
stacklet_debian_package(qml qml6-module-stacklet libs "${summary} (Qt Quick module)"
  "${about}\n\nThis package holds the Stacklet QML module and libstacklet-quick.so, its item."
  DEPENDS runtime)

include(CPack)
