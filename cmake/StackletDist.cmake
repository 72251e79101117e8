# The `dist` target: the source release stacklet-VERSION.tar.gz in the build
# tree, every file below one folder stacklet-VERSION/. In a git checkout it
# is `git archive` of HEAD (what is committed, nothing else); elsewhere (an
# unpacked release, a copy) it is the tree as it is, without the build trees
# and caches that .gitignore names.
set(STACKLET_DIST_NAME stacklet-${PROJECT_VERSION})
add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DNAME=${STACKLET_DIST_NAME}
          -DOUTPUT=${CMAKE_BINARY_DIR}/${STACKLET_DIST_NAME}.tar.gz -P ${CMAKE_CURRENT_LIST_DIR}/MakeDist.cmake
  COMMENT "Source release ${CMAKE_BINARY_DIR}/${STACKLET_DIST_NAME}.tar.gz"
  VERBATIM)
