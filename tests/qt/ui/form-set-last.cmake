# Fails unless, in uic's header HEADER, the last property setter of widget
# WIDGET is setForm, after its setGeometry.
#
#   cmake -DHEADER=ui_X.h -DWIDGET=menu -P form-set-last.cmake
file(STRINGS ${HEADER} lines REGEX "^[ ]*${WIDGET}->set[A-Za-z]+\\(")
set(setters)
foreach(line IN LISTS lines)
  string(REGEX MATCH "->(set[A-Za-z]+)\\(" found "${line}")
  list(APPEND setters ${CMAKE_MATCH_1})
endforeach()
list(LENGTH setters count)
if(count EQUAL 0)
  message(FATAL_ERROR "${HEADER}: no setters of ${WIDGET}")
endif()
math(EXPR last "${count} - 1")
list(GET setters ${last} final)
list(FIND setters setGeometry geometry)
list(FIND setters setForm form)
if(NOT final STREQUAL "setForm" OR geometry EQUAL -1 OR form LESS geometry)
  message(FATAL_ERROR "${HEADER}: the setters of ${WIDGET} are ${setters}; setForm must come last, after setGeometry")
endif()
message(STATUS "${WIDGET}: ${setters}")
