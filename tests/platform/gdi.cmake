daxel_add_test(platform_gdi_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gdi_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_paths_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_blit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_encoding_test.cpp)
