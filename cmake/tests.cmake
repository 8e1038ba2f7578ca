# Tests: one GoogleTest executable per folder of tests/. Unit folders link the module they
# test; tests/api links the shared library, as a host would.
if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(KESTRANE_GTEST GTest::gtest GTest::gtest_main)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
  set(KESTRANE_GTEST GTest::gtest GTest::gtest_main)
endif()
include(GoogleTest)

set(KESTRANE_TEST_LINKS_utility kestrane_utility)
set(KESTRANE_TEST_LINKS_linalg kestrane_linalg)
set(KESTRANE_TEST_LINKS_toeplitz_history kestrane_history)
set(KESTRANE_TEST_LINKS_kestrane_function_solvers kestrane_function_solvers_core)
set(KESTRANE_TEST_LINKS_kestrane_solvers kestrane_exports)
set(KESTRANE_TEST_LINKS_api kestrane)
set(KESTRANE_TEST_LINKS_rows kestrane)
set(KESTRANE_TEST_LINKS_concurrency kestrane)

foreach(folder utility linalg toeplitz_history kestrane_function_solvers kestrane_solvers api rows concurrency)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT test_sources)
    continue()
  endif()
  add_executable(${folder}_test ${test_sources})
  target_include_directories(${folder}_test PRIVATE ${CMAKE_SOURCE_DIR}/source ${CMAKE_SOURCE_DIR}/include
                             ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${folder}_test PRIVATE ${KESTRANE_TEST_LINKS_${folder}} ${KESTRANE_GTEST}
                        Threads::Threads)
  # Every test file starts with GoogleTest and a few standard headers; parsing them once per
  # executable instead of once per file is most of the tests' compile time.
  target_precompile_headers(${folder}_test PRIVATE <gtest/gtest.h> <array> <cmath> <cstdint> <limits> <vector>)
  # Test code is compiled lightly optimised: it builds several times faster than at the release
  # level, and without contraction or fast-math its arithmetic gives the same bits at any level.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${folder}_test PRIVATE -O1)
  endif()
  gtest_discover_tests(${folder}_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
endforeach()

# The library exports exactly its C interface and the block-system template entries.
add_test(NAME exported_symbols
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_exports.sh $<TARGET_FILE:kestrane>
                 ${CMAKE_SOURCE_DIR}/include)
