daxel_add_test(platform_message_box_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/message_box_test.cpp)
