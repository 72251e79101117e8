# Writes the source release (cmake/StackletDist.cmake):
#   cmake -DSOURCE_DIR=... -DNAME=stacklet-VERSION -DOUTPUT=.../NAME.tar.gz -P MakeDist.cmake
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --verify --quiet HEAD
                  RESULT_VARIABLE not_in_git OUTPUT_QUIET ERROR_QUIET)
  # Only a checkout whose top is this tree: a tree unpacked inside another
  # checkout is not that checkout's HEAD.
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  file(REAL_PATH "${SOURCE_DIR}" source_real)
  if(NOT not_in_git AND top)
    file(REAL_PATH "${top}" top_real)
  endif()
endif()
if(GIT_FOUND AND NOT not_in_git AND top_real STREQUAL source_real)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} archive --format=tar.gz --prefix=${NAME}/
                          -o ${OUTPUT} HEAD
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "git archive failed")
  endif()
  message(STATUS "${OUTPUT}: git archive of HEAD")
  return()
endif()

# The tree itself, copied into NAME/ beside the tarball and packed from there.
get_filename_component(out_dir ${OUTPUT} DIRECTORY)
set(stage ${out_dir}/dist-stage)
file(REMOVE_RECURSE ${stage})
file(GLOB entries RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES true ${SOURCE_DIR}/* ${SOURCE_DIR}/.*)
list(REMOVE_ITEM entries .git build out .cache)
foreach(entry IN LISTS entries)
  file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${stage}/${NAME})
endforeach()
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${OUTPUT} ${NAME} WORKING_DIRECTORY ${stage}
                RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${stage})
if(failed)
  message(FATAL_ERROR "packing ${OUTPUT} failed")
endif()
message(STATUS "${OUTPUT}: the source tree (not a git checkout)")
