# find_package(StackletLib), the package's first name: finds the Stacklet
# package installed beside this one and gives its library under the old
# target name StackletLib::stacklet as well.
include(CMakeFindDependencyMacro)
find_dependency(Stacklet ${StackletLib_FIND_VERSION} CONFIG
  PATHS "${CMAKE_CURRENT_LIST_DIR}/../Stacklet" NO_DEFAULT_PATH)
if(NOT TARGET StackletLib::stacklet)
  add_library(StackletLib::stacklet INTERFACE IMPORTED)
  set_target_properties(StackletLib::stacklet PROPERTIES INTERFACE_LINK_LIBRARIES Stacklet::Stacklet)
endif()
