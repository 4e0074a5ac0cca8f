# Helper functions shared by every folder of the tree.
#
#   daxel_add_program(<name> SOURCES <files...> [LIBS <targets...>] [RESOURCES <dir>])
#       One of the suite's programs.  RESOURCES names a folder under resources/
#       whose resource script and art are embedded in the program.
#
#   daxel_add_resources(<target> <dir>)
#       Embeds every file under <dir> in <target> at build time, so that the
#       layer finds the resource script and the art without any file beside
#       the program; and each header the script names in an #include "..."
#       line, by its path from the source root.
#
#   daxel_add_test(<name> SOURCES <files...> [LIBS <targets...>] [RESOURCES <dir>])
#       One GoogleTest executable, run by CTest in shuffled order with the
#       layer's offscreen test main.  Its working directory is a scratch folder
#       of its own in the build tree; DAXEL_FIXTURES points at the fixtures/
#       folder beside its sources.
#
#   daxel_product_pch(<folders...>)
#       The standard headers the product code shares, precompiled once: every
#       library and program of the folders reuses them, but the layer, built
#       as position-independent code for Qt, takes a header of its own, and
#       its small entry points none.
#
#   daxel_test_code(<target>)
#       How a test's own sources compile: GoogleTest and the standard headers
#       the tests share come precompiled once for all of them, and the test
#       code itself takes -O1 with line tables only.  The code under test
#       keeps its libraries' -O2; the arithmetic is the same at every level,
#       since nothing is contracted or computed in excess precision.
#
#   daxel_add_bench(<name> SOURCES <files...> [LIBS <targets...>])
#       One Google Benchmark program (never run by CTest).
#
#   daxel_hand_run(<targets...>)
#       Programs run by hand and by no test (the makers of art and of fuzz
#       seeds).  A sanitizer build, which is there to run the tests, builds
#       them only when asked for by name.

set(DAXEL_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")
get_filename_component(DAXEL_SOURCE_ROOT "${DAXEL_SOURCE_ROOT}" ABSOLUTE)

function(daxel_add_resources target dir)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${DAXEL_SOURCE_ROOT}/${dir}")
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false CONFIGURE_DEPENDS "${dir}/*")
  list(SORT files)
  # The headers the script includes: read again whenever the script changes.
  set(includes "")
  file(GLOB scripts LIST_DIRECTORIES false "${dir}/*.rc")
  foreach(script IN LISTS scripts)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${script}")
    file(STRINGS "${script}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      list(APPEND includes "${header}")
    endforeach()
  endforeach()
  set(headers "")
  foreach(header IN LISTS includes)
    list(APPEND headers "${DAXEL_SOURCE_ROOT}/${header}")
  endforeach()
  string(MAKE_C_IDENTIFIER "${target}" id)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIR=${dir} -DID=${id} -DROOT=${DAXEL_SOURCE_ROOT}
            "-DINCLUDES=${includes}" -P "${DAXEL_SOURCE_ROOT}/cmake/EmbedFiles.cmake"
    DEPENDS ${files} ${headers} "${DAXEL_SOURCE_ROOT}/cmake/EmbedFiles.cmake"
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()

function(daxel_add_program name)
  cmake_parse_arguments(ARG "" "RESOURCES" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} platform_main)
  if(ARG_RESOURCES)
    daxel_add_resources(${name} "${ARG_RESOURCES}")
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
endfunction()

# Where a test finds its fixtures, the sources and the build tree.
function(daxel_test_definitions name)
  target_compile_definitions(${name} PRIVATE
    DAXEL_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    DAXEL_SOURCE_ROOT="${DAXEL_SOURCE_ROOT}"
    DAXEL_BUILD_ROOT="${CMAKE_BINARY_DIR}")
endfunction()

set(DAXEL_PRODUCT_HEADERS
  <algorithm> <cmath> <cstdint> <cstdlib> <cstring> <functional> <map> <memory> <optional> <string>
  <string_view> <vector>)

function(daxel_product_pch)
  # The ray code compiles without errno from the maths functions, and a
  # header precompiled with errno is not used there: it has a twin.
  foreach(variant IN ITEMS "" "_no_math_errno")
    set(stub "${CMAKE_BINARY_DIR}/daxel_product_pch${variant}.cpp")
    if(NOT EXISTS "${stub}")
      file(WRITE "${stub}" "// The precompiled header of the product code is built with this file.\n")
    endif()
    add_library(daxel_product_pch${variant} STATIC "${stub}")
    target_precompile_headers(daxel_product_pch${variant} PRIVATE ${DAXEL_PRODUCT_HEADERS})
  endforeach()
  target_compile_options(daxel_product_pch_no_math_errno PRIVATE -fno-math-errno)
  foreach(folder IN LISTS ARGN)
    get_property(targets DIRECTORY "${DAXEL_SOURCE_ROOT}/${folder}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "EXECUTABLE")
        continue()
      endif()
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(target STREQUAL "platform")
        target_precompile_headers(${target} PRIVATE ${DAXEL_PRODUCT_HEADERS})
      elseif(folder STREQUAL "platform")
        continue()
      elseif("-fno-math-errno" IN_LIST options)
        target_precompile_headers(${target} REUSE_FROM daxel_product_pch_no_math_errno)
      else()
        target_precompile_headers(${target} REUSE_FROM daxel_product_pch)
      endif()
    endforeach()
  endforeach()
endfunction()

# The flags every test source compiles with, after the tree's own.  At -O1
# GCC 12 warns of overruns in std::string's inlined appends that are not
# there (its bugs 105329 and 105651); the sanitizer build checks every
# access as it runs.
set(DAXEL_TEST_OPTIONS -O1 -g1 -Wno-array-bounds -Wno-stringop-overflow)

# One precompiled header for every test: a target of its own whose header the
# tests reuse, compiled with the tests' options.
function(daxel_test_pch)
  if(TARGET daxel_test_pch)
    return()
  endif()
  set(stub "${CMAKE_BINARY_DIR}/daxel_test_pch.cpp")
  if(NOT EXISTS "${stub}")
    file(WRITE "${stub}" "// The precompiled header of the tests is built with this file.\n")
  endif()
  add_library(daxel_test_pch STATIC "${stub}")
  target_link_libraries(daxel_test_pch PRIVATE GTest::gtest)
  target_compile_options(daxel_test_pch PRIVATE ${DAXEL_TEST_OPTIONS})
  target_precompile_headers(daxel_test_pch PRIVATE
    <gtest/gtest.h> <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <random> <set> <string> <vector>)
endfunction()

function(daxel_test_code target)
  daxel_test_pch()
  target_compile_options(${target} PRIVATE ${DAXEL_TEST_OPTIONS})
  target_precompile_headers(${target} REUSE_FROM daxel_test_pch)
endfunction()

function(daxel_add_test name)
  cmake_parse_arguments(ARG "" "RESOURCES;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} platform_test_main GTest::gtest GTest::gmock)
  daxel_test_definitions(${name})
  daxel_test_code(${name})
  if(ARG_RESOURCES)
    daxel_add_resources(${name} "${ARG_RESOURCES}")
  endif()
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}.work")
  file(MAKE_DIRECTORY "${work}")
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle WORKING_DIRECTORY "${work}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 900)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

function(daxel_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

function(daxel_hand_run)
  if(DAXEL_SANITIZE)
    set_target_properties(${ARGN} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endfunction()
