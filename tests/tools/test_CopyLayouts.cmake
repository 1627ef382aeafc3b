# A hand-written layout replaces the generated one of its name even when both
# carry the same time, as when the layout is saved in the second the build
# writes the generated file.
set(_root ${WORK}/copylayouts)
file(REMOVE_RECURSE ${_root})
file(WRITE ${_root}/src/panel.ccbi "hand-written")
file(WRITE ${_root}/dst/panel.ccbi "generated")
execute_process(COMMAND touch -r ${_root}/src/panel.ccbi ${_root}/dst/panel.ccbi RESULT_VARIABLE _touched)
if(NOT _touched EQUAL 0)
  message(FATAL_ERROR "could not give both layouts one time")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${_root}/src -DDST=${_root}/dst -P ${SCRIPT} RESULT_VARIABLE _copied)
file(READ ${_root}/dst/panel.ccbi _text)
if(NOT _copied EQUAL 0 OR NOT _text STREQUAL "hand-written")
  message(FATAL_ERROR "the generated layout stayed: '${_text}'")
endif()
file(REMOVE_RECURSE ${_root})
