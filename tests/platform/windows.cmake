# Windows, messages, timers, menus, resources, the controls under sequences
# of messages and input, and the class library's windows, against the real
# desktop backend.
daxel_add_test(platform_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/windows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/messages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resources_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/owl_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/object_streams_test.cpp
  RESOURCES tests/platform/windows_resources)

# The demonstration program on the layer alone (not one of the suite's
# programs), run offscreen and on a virtual X display; each run leaves its
# picture beside the tests in the build tree.
add_executable(platform_demo ${CMAKE_CURRENT_LIST_DIR}/demo/demo.cpp)
target_link_libraries(platform_demo PRIVATE platform_main)
daxel_add_resources(platform_demo tests/platform/demo/resources)
add_test(NAME platform_demo_offscreen
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/demo/run_offscreen.sh
          $<TARGET_FILE:platform_demo> ${CMAKE_CURRENT_BINARY_DIR}/platform_demo_offscreen.png)
add_test(NAME platform_demo_xvfb
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/demo/run_under_xvfb.sh
          $<TARGET_FILE:platform_demo> ${CMAKE_CURRENT_BINARY_DIR}/platform_demo_xvfb.png)
set_tests_properties(platform_demo_offscreen platform_demo_xvfb PROPERTIES TIMEOUT 60)
set_tests_properties(platform_demo_xvfb PROPERTIES SKIP_RETURN_CODE 77)

# The controls' message sequences once more on real X11 windows of a virtual
# display.
add_test(NAME platform_controls_xvfb
  COMMAND sh -c "command -v xvfb-run >/dev/null || { echo 'xvfb-run is not installed: skipped'; exit 77; }; QT_QPA_PLATFORM=xcb exec xvfb-run -a \"$0\" --gtest_filter='ControlSequences.*'"
          $<TARGET_FILE:platform_window_tests>)
set_tests_properties(platform_controls_xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
