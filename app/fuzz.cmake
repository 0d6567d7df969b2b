tessaro_fuzz(xml_document ${CMAKE_CURRENT_SOURCE_DIR}/xml/XmlDocument_fuzz.cpp tessaro_app)
tessaro_fuzz(layout ${CMAKE_CURRENT_SOURCE_DIR}/device/DeviceDescriptionLoader_fuzz.cpp tessaro_app)
tessaro_fuzz(profile_import ${CMAKE_CURRENT_SOURCE_DIR}/exchange/ProfileImport_fuzz.cpp tessaro_app)
tessaro_fuzz(macro_import ${CMAKE_CURRENT_SOURCE_DIR}/exchange/MacroImport_fuzz.cpp tessaro_app)
if(TESSARO_TESTS)
  # A corpus folder without inputs fails the replay instead of passing untested.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/empty_corpus)
  add_test(NAME fuzz_replay_refuses_an_empty_corpus
    COMMAND xml_document_replay ${CMAKE_CURRENT_BINARY_DIR}/empty_corpus)
  set_tests_properties(fuzz_replay_refuses_an_empty_corpus PROPERTIES
    PASS_REGULAR_EXPRESSION "no input to replay")
endif()
