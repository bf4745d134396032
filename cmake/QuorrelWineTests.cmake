# Test support for the cross build: GoogleTest built with the cross compiler,
# and a ctest fixture that keeps one wineserver running for the whole run.
include(GoogleTest)

# Debian's googletest package ships the sources, built here for Windows.
set(QUORREL_GOOGLETEST_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUORREL_GOOGLETEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(QUORREL_WINE_FIXTURE "")
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  # wine.start / wine.stop: `wine-run --start-server` (wineserver -p and, with
  # DISPLAY, Wine's desktop process) before the first Wine test and
  # `wineserver -k` after the last, also with ctest -R. Tests that run under
  # Wine list the fixture in FIXTURES_REQUIRED.
  option(QUORREL_WINE_PERSISTENT_SERVER "Keep one wineserver running during ctest" ON)
  if(QUORREL_WINE_PERSISTENT_SERVER)
    add_test(NAME wine.start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start-server)
    add_test(NAME wine.stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop-server)
    set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
    set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
    set(QUORREL_WINE_FIXTURE wine)
  endif()
endif()

# quorrel_add_gtest(TARGET [GUI]): discovers the GoogleTest cases of TARGET
# and runs each as a ctest test (under Wine in a cross build). GUI tests
# share Wine's desktop (focus, foreground window), so they run one at a time.
function(quorrel_add_gtest target)
  cmake_parse_arguments(arg "GUI" "" "" ${ARGN})
  set(props TIMEOUT 60)
  if(QUORREL_WINE_FIXTURE)
    list(APPEND props FIXTURES_REQUIRED ${QUORREL_WINE_FIXTURE})
  endif()
  if(arg_GUI)
    list(APPEND props RESOURCE_LOCK wine_desktop)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES ${props})
endfunction()
