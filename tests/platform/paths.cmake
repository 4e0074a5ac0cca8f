# The path, process, memory and help services of the layer.
#
# platform_exec_recorder stands in for a started program of the suite: it
# writes its arguments and environment to the file named by
# DAXEL_TEST_RECORD and signals readiness as a real program's layer does.
add_executable(platform_exec_recorder
  ${CMAKE_CURRENT_LIST_DIR}/processes_recorder.cpp
  ${DAXEL_SOURCE_ROOT}/platform/winapi/ready_signal.cpp)
target_include_directories(platform_exec_recorder PRIVATE ${DAXEL_SOURCE_ROOT}/platform)

daxel_add_test(platform_paths_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/paths_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paths_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/processes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/processes_memory_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/global_memory_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/help_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_claims_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_replacement_test.cpp
  RESOURCES ${CMAKE_CURRENT_LIST_DIR}/fixtures/help_pages)
target_compile_definitions(platform_paths_tests PRIVATE
  DAXEL_EXEC_RECORDER="$<TARGET_FILE:platform_exec_recorder>")
add_dependencies(platform_paths_tests platform_exec_recorder)
