# Dialogs from templates, the controls, the BWCC classes and the BWCC message
# box, on the real desktop backend; screenshots of the test template and of a
# message box are left in the test's folder of the build tree.
daxel_add_test(platform_dialog_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs_controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs_bwcc_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_lifetime_test.cpp
  RESOURCES tests/platform/dialog_resources)
