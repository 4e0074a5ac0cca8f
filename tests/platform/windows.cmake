# Windows, messages, timers, menus, resources and the class library's
# windows, against the real desktop backend.
daxel_add_test(platform_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/windows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/messages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resources_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/owl_window_test.cpp
  RESOURCES tests/platform/windows_resources)
