# Toolchain file: cross-build for 64-bit Windows with Debian's MinGW-w64.
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Needs the Debian packages g++-mingw-w64-x86-64-posix (compilers, windres) and,
# to run tests, wine + wine64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORREL_MINGW_TRIPLE x86_64-w64-mingw32)
# The -posix variants use winpthreads, so std::thread, std::mutex and
# std::condition_variable work (the -win32 variants lack them in GCC 12).
set(CMAKE_C_COMPILER ${QUORREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORREL_MINGW_TRIPLE}-windres)

# Headers and libraries only from the MinGW sysroot; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${QUORREL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Lets ctest, gtest_discover_tests and add_custom_command run the .exe files
# under Wine. The Wine prefix lives in the build tree, never in ~/.wine.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/wine-run;--prefix=${CMAKE_BINARY_DIR}/wineprefix")

# Static linking is NOT set here through CMAKE_EXE_LINKER_FLAGS(_INIT): a
# -DCMAKE_EXE_LINKER_FLAGS=... on the command line would silently drop it.
# The project adds -static with add_link_options() when it sees MINGW.
