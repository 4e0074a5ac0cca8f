# The real-X test harness and the tests that use it.
#
#   daxel_add_real_x_test(<name> SOURCES <files...> [LIBS <targets...>]
#                         [RESOURCES <dir>] [PROGRAMS <targets...>] [TIMEOUT <s>])
#       One GoogleTest executable with the layer's test main and the harness
#       (testing/real_x.h), run by CTest on a virtual X display of its own
#       (run_under_xvfb.sh; skipped when xvfb-run is missing).  PROGRAMS are
#       built before it; DAXEL_BIN_DIR names the folder that holds them.  Its
#       working directory, where its screenshots go, is <name>.work in the
#       build tree.
pkg_check_modules(DAXEL_XTEST REQUIRED IMPORTED_TARGET x11 xtst)

add_library(platform_real_x STATIC ${CMAKE_CURRENT_LIST_DIR}/real_x.cpp)
target_link_libraries(platform_real_x PUBLIC platform GTest::gtest PRIVATE PkgConfig::DAXEL_XTEST)

function(daxel_add_real_x_test name)
  cmake_parse_arguments(ARG "" "RESOURCES;TIMEOUT" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} platform_real_x platform_test_main GTest::gtest GTest::gmock)
  daxel_test_definitions(${name})
  daxel_test_code(${name})
  target_compile_definitions(${name} PRIVATE DAXEL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  if(ARG_RESOURCES)
    daxel_add_resources(${name} "${ARG_RESOURCES}")
  endif()
  foreach(program IN LISTS ARG_PROGRAMS)
    add_dependencies(${name} ${program})
  endforeach()
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}.work")
  file(MAKE_DIRECTORY "${work}")
  add_test(NAME ${name}
           COMMAND sh ${DAXEL_SOURCE_ROOT}/platform/testing/run_under_xvfb.sh $<TARGET_FILE:${name}> --gtest_shuffle
           WORKING_DIRECTORY "${work}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 900)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} SKIP_RETURN_CODE 77)
endfunction()
