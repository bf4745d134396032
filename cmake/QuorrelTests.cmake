# GoogleTest for the tests, and quorrel_add_gtest(). In a native build GoogleTest is the system's;
# in a cross build it is built from Debian's sources with the cross compiler and every test runs
# under Wine, through the emulator that the toolchain file names (cmake/wine-run).
include(GoogleTest)

if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
else()
  set(QUORREL_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
      "GoogleTest's sources (Debian package googletest), built for the target")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # Its targets have the names find_package(GTest) gives, GTest::gtest and GTest::gtest_main, so
  # the tests link the same way in both builds.
  add_subdirectory(${QUORREL_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)

  # wine.start and wine.stop: one wineserver, and with a display Wine's desktop process, for the
  # whole run, started before the first Wine test and stopped after the last, also under
  # ctest -R. Without it each test would start and wait out its own server, ~2.4 s a test.
  add_test(NAME wine.start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start-server)
  add_test(NAME wine.stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop-server)
  # Window tests require wine_gui: these two and a check of the display (quorrel_add_gtest).
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP "wine;wine_gui" TIMEOUT 120)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP "wine;wine_gui" TIMEOUT 60)
  # For tests added with add_test() that run Windows programs: FIXTURES_REQUIRED with one of these.
  set(QUORREL_WINE_FIXTURE wine)
  set(QUORREL_WINE_GUI_FIXTURE wine_gui)
endif()

# quorrel_add_gtest(<target> [GUI]): runs every GoogleTest case of the target as a test of its
# own; under Wine in a cross build. GUI tests need the X display that ctest was started with
# (scripts/test-windows starts Xvfb) and share Wine's desktop, its focus and its foreground
# window, so they run one at a time.
function(quorrel_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GUI" "" "")
  if(NOT CMAKE_CROSSCOMPILING)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
    return()
  endif()
  set(properties FIXTURES_REQUIRED wine TIMEOUT 120)
  if(arg_GUI)
    set(properties FIXTURES_REQUIRED wine_gui RESOURCE_LOCK wine_desktop TIMEOUT 120)
    get_property(checked GLOBAL PROPERTY quorrel_display_checked)
    if(NOT checked)
      # Says plainly what a window test without an X display would fail with obscurely (Wine:
      # "no driver could be loaded").
      add_test(NAME wine.display COMMAND sh -c [[
        if [ -z "$DISPLAY" ] || ! xwininfo -root >/dev/null 2>&1; then
          echo "The window tests need an X display: run scripts/test-windows, or start Xvfb and set DISPLAY."
          exit 1
        fi]])
      set_tests_properties(wine.display PROPERTIES FIXTURES_SETUP wine_gui)
      set_property(GLOBAL PROPERTY quorrel_display_checked ON)
    endif()
  endif()
  # The first discovery of a build also makes the Wine prefix, which takes a few seconds.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 180 PROPERTIES ${properties})
endfunction()
