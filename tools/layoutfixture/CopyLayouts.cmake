# Copies the hand-written layouts (SRC) over the generated ones (DST).
if(EXISTS ${SRC})
  file(GLOB _files ${SRC}/*.ccbi)
  if(_files)
    file(COPY ${_files} DESTINATION ${DST})
  endif()
endif()
