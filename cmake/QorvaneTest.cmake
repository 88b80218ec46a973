# qv_add_test(name [GL] SOURCES files... LIBS targets...): one GoogleTest executable, its cases
# registered one by one with CTest (listed when ctest runs, so a broken binary fails the run).
# GL marks tests that open a GL context: the Mesa driver keeps allocations past the leak check of
# a sanitizer build, so leak checking is off for those processes only (appended to the options the
# run sets, such as halt_on_error, which stay in force; the last of a name wins).
function(qv_add_test name)
  cmake_parse_arguments(ARG "GL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QV_SHARED_DIR="${QV_SHARED_DIR}"
                                             QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  qv_warnings(${name})
  if(ARG_GL)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
                         PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=path_list_append:detect_leaks=0")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
