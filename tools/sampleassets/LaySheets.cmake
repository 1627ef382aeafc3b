# Lays the frame sheets layoutfixture wrote under SHEETS into the sample set's
# DATA folder: each frame list under DATA/sceneplist/ (where the frame index
# reads them), every sheet at its own path under DATA/.
file(GLOB_RECURSE _files RELATIVE ${SHEETS} ${SHEETS}/*)
foreach(f IN LISTS _files)
  if(f MATCHES "\\.plist$")
    set(out ${DATA}/sceneplist/${f})
  else()
    set(out ${DATA}/${f})
  endif()
  get_filename_component(dir ${out} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SHEETS}/${f} ${out} ONLY_IF_DIFFERENT)
endforeach()
