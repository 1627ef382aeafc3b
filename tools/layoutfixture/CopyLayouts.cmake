# Copies the hand-written layouts (SRC) over the generated ones (DST). Each is
# copied whatever its time: file(COPY) would skip a layout whose edit shares
# the second the generated file was written in.
if(EXISTS ${SRC})
  file(GLOB _files ${SRC}/*.ccbi)
  foreach(_file IN LISTS _files)
    get_filename_component(_name ${_file} NAME)
    file(COPY_FILE ${_file} ${DST}/${_name})
  endforeach()
endif()
