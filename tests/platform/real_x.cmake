# The layer on a real X display with real input: owned windows take the
# mouse and the keyboard while their owner is disabled, open on the screen,
# and give the keyboard back; message boxes answer their buttons' letters.
daxel_add_real_x_test(platform_real_x_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/owned_windows_real_x_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/message_boxes_real_x_test.cpp)

# DAXEL_SCREENSHOTS in a process of its own: the variable must be set before
# the toolkit starts.
daxel_add_real_x_test(platform_screenshots_real_x_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/screenshots_real_x_test.cpp)
