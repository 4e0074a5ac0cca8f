# Runs picture_probe on one picture of each kind and compares its PPM with
# ImageMagick's decode byte for byte.
#   cmake -DPROBE=<picture_probe> -DFIXTURES=<folder> -DWORK=<folder> -P probe_matches_imagemagick.cmake
find_program(CONVERT convert)
if(NOT CONVERT)
  message(STATUS "ImageMagick's convert is missing: nothing to compare with")
  return()
endif()
# format, picture, the picture ImageMagick decodes for it
set(cases
  "gif|gif89a_256colours_noise.gif|gif89a_256colours_noise.gif"
  "bmp|bmp8_short_table.bmp|bmp8_short_table.bmp"
  "tga|tga24_top_left_with_id.tga|tga24_top_left_with_id.tga"
  "tga|tga24_top_right.tga|tga24_top_right.tga"
  "raw|raw_37x23.raw|source.png")
file(MAKE_DIRECTORY "${WORK}")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 format)
  list(GET parts 1 picture)
  list(GET parts 2 reference)
  execute_process(COMMAND "${PROBE}" ${format} "${FIXTURES}/${picture}" "${WORK}/${picture}.probe.ppm"
                  RESULT_VARIABLE probed)
  if(NOT probed EQUAL 0)
    message(FATAL_ERROR "picture_probe ${format} ${picture} gave ${probed}")
  endif()
  execute_process(COMMAND "${CONVERT}" "${FIXTURES}/${reference}[0]" -auto-orient +repage -strip -depth 8
                          "ppm:${WORK}/${picture}.imagemagick.ppm" RESULT_VARIABLE converted)
  if(NOT converted EQUAL 0)
    message(FATAL_ERROR "convert ${reference} gave ${converted}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/${picture}.probe.ppm"
                          "${WORK}/${picture}.imagemagick.ppm" RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${picture}: picture_probe and ImageMagick decode it differently")
  endif()
endforeach()
