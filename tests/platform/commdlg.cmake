# The common dialogs and printing: through the modal door as the programs'
# tests see them, and shown for real on the offscreen desktop.  The printing
# tests read the PDF files they make with pdfinfo and pdftoppm.
daxel_add_test(platform_commdlg_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/commdlg_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commdlg_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printing_test.cpp)
