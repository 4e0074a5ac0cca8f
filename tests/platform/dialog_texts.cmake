# Every dialog template of every program and the tracers' message boxes:
# each control's text fits it in the layer's fonts; pictures of each are
# left in the test's folder of the build tree.
daxel_add_test(platform_dialog_text_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_texts_test.cpp)
