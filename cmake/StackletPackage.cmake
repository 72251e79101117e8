# Installs a library target as a CMake package and a pkg-config module:
#
#   stacklet_install_package(TARGET t PACKAGE Name PKG_CONFIG module COMPONENT c)
#
# The library file goes into the install component c (its runtime package),
# the link for building and everything else into the component dev.
# The export set NameTargets goes under lib/cmake/Name with NameConfig.cmake
# (made from NameConfig.cmake.in beside the caller) and a version file that
# accepts any request of the same major version; module.pc is made from
# module.pc.in, with @pc_prefix@ the prefix relative to the .pc file's own
# folder, so it stays right for `cmake --install --prefix` and a moved prefix.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

function(stacklet_install_package)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;PACKAGE;PKG_CONFIG;COMPONENT" "")
  set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${arg_PACKAGE})
  install(TARGETS ${arg_TARGET} EXPORT ${arg_PACKAGE}Targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${arg_COMPONENT} NAMELINK_COMPONENT dev)
  install(EXPORT ${arg_PACKAGE}Targets NAMESPACE Stacklet:: DESTINATION ${package_dir} COMPONENT dev)
  configure_package_config_file(${arg_PACKAGE}Config.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/${arg_PACKAGE}Config.cmake
    INSTALL_DESTINATION ${package_dir})
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${arg_PACKAGE}ConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${arg_PACKAGE}Config.cmake
                ${CMAKE_CURRENT_BINARY_DIR}/${arg_PACKAGE}ConfigVersion.cmake
    DESTINATION ${package_dir} COMPONENT dev)
  file(RELATIVE_PATH pc_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" pc_prefix "${pc_prefix}")
  configure_file(${arg_PKG_CONFIG}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${arg_PKG_CONFIG}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${arg_PKG_CONFIG}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT dev)
endfunction()
