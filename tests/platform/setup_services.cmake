# The services the installer needs of the layer: SZDD expansion and
# VerInstallFile, the DDE messages' packing and wsprintf, the built-in
# Program Manager and the suite lookup of installed programs.  The medium's
# compressor (tools/medium) makes the compressed files.
daxel_add_test(platform_setup_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/szdd_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ver_install_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dde_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/suite_lookup_test.cpp
  LIBS szdd_compressor)
