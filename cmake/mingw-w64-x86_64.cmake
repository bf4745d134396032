# Toolchain file: a build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix),
# its tests run under Wine (wine, wine64).
#
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# Static linking is not set here: CMAKE_EXE_LINKER_FLAGS would lose it to a
# -DCMAKE_EXE_LINKER_FLAGS=... on the command line, and the programs would then need
# libstdc++-6.dll. The project adds -static itself when it sees MinGW (cmake/QuorrelMinGW.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORREL_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix-thread compilers: the win32-thread ones of GCC 12 have no std::thread or std::mutex.
set(CMAKE_C_COMPILER ${QUORREL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORREL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORREL_MINGW_TRIPLE}-windres)

# Headers and libraries from the MinGW sysroot only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUORREL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest and gtest_discover_tests run the programs through Wine, in a prefix inside the build
# folder: never ~/.wine, and one per build, so builds do not share a wineserver.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/wine-run;--prefix=${CMAKE_BINARY_DIR}/wineprefix")
