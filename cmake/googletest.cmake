# GoogleTest for the tests. A native build uses the installed libraries; a
# cross build (Windows) compiles them from the sources of Debian's googletest
# package, because no Windows build of them is packaged.
include(GoogleTest)
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
  return()
endif()

set(VU3_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS ${VU3_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${VU3_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${VU3_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()

# Starting a program under wine costs far more than a test case, so a cross build
# runs each test program as one ctest test (named after the program) instead of
# one per test case; the properties given for the cases apply to it.
function(gtest_discover_tests target)
  cmake_parse_arguments(ARG "" "DISCOVERY_TIMEOUT;WORKING_DIRECTORY" "PROPERTIES;EXTRA_ARGS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_WORKING_DIRECTORY)
    set(dir ${ARG_WORKING_DIRECTORY})
  endif()
  add_test(NAME ${target} COMMAND ${target} ${ARG_EXTRA_ARGS} WORKING_DIRECTORY ${dir})
  if(ARG_PROPERTIES)
    set_tests_properties(${target} PROPERTIES ${ARG_PROPERTIES})
  endif()
endfunction()
