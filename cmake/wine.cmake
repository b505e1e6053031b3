# A Windows build made here runs its tests under wine: every test program is
# started through tools/windows/wine-run.sh, in a wine prefix inside the build
# folder (made at configure time, about half a minute the first time). Without
# wine the tests cannot run, so they are not built.
find_program(VU3_WINE wine)
if(NOT VU3_WINE)
  message(STATUS "wine not found: the Windows tests are not built")
  set(VU3_BUILD_TESTS OFF CACHE BOOL "" FORCE)
  return()
endif()

set(VU3_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(VU3_WINE_RUN ${PROJECT_SOURCE_DIR}/tools/windows/wine-run.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VU3_WINE_RUN} ${VU3_WINE_PREFIX})
if(NOT EXISTS ${VU3_WINE_PREFIX}/system.reg)
  message(STATUS "Making the wine prefix for the Windows tests in ${VU3_WINE_PREFIX}")
  execute_process(COMMAND ${VU3_WINE_RUN} ${VU3_WINE_PREFIX} cmd /c exit RESULT_VARIABLE wine_result)
  if(NOT wine_result EQUAL 0)
    message(WARNING "wine could not make its prefix (${wine_result}); the Windows tests will fail")
  endif()
endif()
