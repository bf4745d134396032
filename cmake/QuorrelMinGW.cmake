# Settings for MinGW-w64 builds (native MSYS2 or the Debian cross build).
# include() it from the top-level CMakeLists.txt after project(), before any
# add_subdirectory(), so that every executable (GoogleTest's too) gets them.
if(NOT MINGW)
  return()
endif()

# One self-contained .exe: no libstdc++-6.dll, libgcc_s_seh-1.dll or
# libwinpthread-1.dll next to it. Set as link options of the directory, not in
# CMAKE_EXE_LINKER_FLAGS, which a -DCMAKE_EXE_LINKER_FLAGS=... on the command
# line would replace (the .exe then needs libstdc++-6.dll, and Wine or Windows
# exits with code 53 without a message when it is missing).
# -static covers libwinpthread too; the other two are for clarity and for a
# driver that ignores -static for the GCC runtime.
add_link_options(-static -static-libgcc -static-libstdc++)

# Wide-character Win32 API everywhere; no min/max macros.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                        _WIN32_WINNT=0x0601 WINVER=0x0601)

# quorrel_check_imports(TARGET): a test that fails if the executable imports
# anything but Windows system DLLs.
find_program(QUORREL_OBJDUMP NAMES ${CMAKE_OBJDUMP} objdump)
function(quorrel_check_imports target)
  add_test(NAME ${target}.imports_only_system_dlls
           COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${QUORREL_OBJDUMP}
                   -DEXE=$<TARGET_FILE:${target}>
                   -P ${PROJECT_SOURCE_DIR}/cmake/check-dll-imports.cmake)
endfunction()
