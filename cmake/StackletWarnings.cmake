# Warnings are errors for every target of ours; outside headers come in as
# system includes so their warnings stay theirs.
function(stacklet_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# A subsystem library of a layer: every .cpp of the folder, warnings as
# errors, the layer's include root (cmake/StackletLayers.cmake).
function(stacklet_library name folder layer)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    # A service still being written: an empty stand-in keeps the rest building.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE stacklet_headers_${layer})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC stacklet_headers_${layer})
  stacklet_warnings(${name})
endfunction()

# Tests see a class registry of their own, empty unless a test registers
# something: what is registered on the machine must not decide what they run.
set(STACKLET_TEST_REGISTRY "STACKLET_REGISTRY_DIR=${CMAKE_BINARY_DIR}/test-registry")

# A GoogleTest program made of every .cpp of a tests folder, registered with ctest.
function(stacklet_test name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  stacklet_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "STACKLET_SOURCE_DIR=${CMAKE_SOURCE_DIR};${STACKLET_TEST_REGISTRY}")
endfunction()

# Links a subsystem library, whichever form stacklet_library gave it.
function(stacklet_link name)
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
