# qv_add_test(name SOURCES files... LIBS targets...): one GoogleTest executable, its cases
# registered one by one with CTest (listed when ctest runs, so a broken binary fails the run).
function(qv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QV_SHARED_DIR="${QV_SHARED_DIR}"
                                             QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  qv_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
                       PROPERTIES ENVIRONMENT "TZ=UTC")
endfunction()
