# The layers of src/ see only what they may use. A layer's headers are
# reached through an include root of its own in the build tree, holding links
# to its folders; a target gets the roots of the layers it uses along with
# their libraries (stacklet_headers_<layer>), so an #include of any other
# layer names no file and fails to compile.
#
#   stacklet_layer_headers(<layer> [USES <layer>...] LINKS <name>=<path>...)
#
# Each <name> is the path the layer's includes start with; <path> is its
# folder (or file) in the source tree.
function(stacklet_layer_headers layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LINKS")
  set(root ${CMAKE_BINARY_DIR}/include-roots/${layer})
  file(REMOVE_RECURSE ${root})
  foreach(link IN LISTS arg_LINKS)
    string(REPLACE "=" ";" pair ${link})
    list(GET pair 0 name)
    list(GET pair 1 path)
    get_filename_component(parent ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${name} SYMBOLIC)
  endforeach()
  add_library(stacklet_headers_${layer} INTERFACE)
  target_include_directories(stacklet_headers_${layer} INTERFACE ${root})
  list(TRANSFORM arg_USES PREPEND stacklet_headers_)
  target_link_libraries(stacklet_headers_${layer} INTERFACE ${arg_USES})
endfunction()

# The public headers of include/stacklet/ directly in it (not platform/ or
# pages/), as LINKS entries: those named in ARGN, or with EXCEPT all others.
# New headers are picked up when the build reconfigures.
function(stacklet_public_headers out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EXCEPT" "" "")
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/include/stacklet
       ${CMAKE_SOURCE_DIR}/include/stacklet/*.h)
  set(links)
  foreach(header IN LISTS headers)
    list(FIND arg_UNPARSED_ARGUMENTS ${header} position)
    set(named TRUE)
    if(position EQUAL -1)
      set(named FALSE)
    endif()
    if(named AND NOT arg_EXCEPT OR NOT named AND arg_EXCEPT)
      list(APPEND links stacklet/${header}=include/stacklet/${header})
    endif()
  endforeach()
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# A few objects of the layers' archives, in an archive of their own:
# stateless helpers that a shared library keeps hidden and that the programs
# and libraries on it need too, so each takes its own copy instead of the
# shared library exporting them. Nothing else of the layers comes along, so a
# use of any other hidden function fails to link rather than copy state. The
# sanitizer and fuzz builds hide nothing: there the shared library gives them,
# and the archive is empty.
#
#   stacklet_helper_objects(<name> FROM <archive>... OBJECTS <source name>...)
#
# Each <source name> is a .cpp of one of the archives, without its folder or
# extension.
function(stacklet_helper_objects name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FROM;OBJECTS")
  if(STACKLET_SANITIZE OR STACKLET_FUZZ)
    add_library(${name} INTERFACE)
    return()
  endif()
  list(JOIN arg_OBJECTS "|" names)
  set(objects)
  foreach(archive IN LISTS arg_FROM)
    list(APPEND objects "$<FILTER:$<TARGET_OBJECTS:${archive}>,INCLUDE,/(${names})\\.cpp\\.o$>")
  endforeach()
  add_library(${name} STATIC ${objects})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  add_dependencies(${name} ${arg_FROM})
endfunction()
