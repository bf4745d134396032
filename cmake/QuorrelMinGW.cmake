# Settings for a MinGW-w64 build, included by the top level before any add_subdirectory() so that
# every executable, GoogleTest's included, gets them.
if(NOT MINGW)
  return()
endif()

# One self-contained .exe: no libstdc++-6.dll, libgcc_s_seh-1.dll or libwinpthread-1.dll beside
# it. These are link options of the project, not CMAKE_EXE_LINKER_FLAGS, which a
# -DCMAKE_EXE_LINKER_FLAGS=... on the command line replaces; Windows (and Wine) then refuse to
# start the program with status 53 and no message. -static covers winpthreads; the other two
# make sure of the GCC runtime.
add_link_options(-static -static-libgcc -static-libstdc++)

# The wide Win32 calls throughout: the ANSI ones go through the system's code page, which on an
# English or Japanese Windows is not 936 and would turn Chinese text into question marks.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601
                        WINVER=0x0601)

# quorrel_check_imports(<target>): a test that fails when the executable imports any DLL that is
# not part of Windows, which is how a dynamic runtime would slip in unnoticed.
find_program(QUORREL_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump objdump REQUIRED)
function(quorrel_check_imports target)
  add_test(NAME ${target}.imports_only_system_dlls
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${QUORREL_OBJDUMP} -DEXECUTABLE=$<TARGET_FILE:${target}>
            -P ${PROJECT_SOURCE_DIR}/cmake/check-dll-imports.cmake)
endfunction()

# quorrel_version_resource(<rc file> <target>): the rc file, which includes
# packaging/windows/version_info.rc, finds it, the version header it includes and the window's
# icon, and is compiled again when any of them changes.
function(quorrel_version_resource rc_file target)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/quorrel_version.h.in
                 ${QUORREL_GENERATED_DIR}/quorrel_version.h @ONLY)
  target_include_directories(${target} PRIVATE ${QUORREL_GENERATED_DIR}
    ${PROJECT_SOURCE_DIR}/packaging/windows ${PROJECT_SOURCE_DIR}/app/win32)
  set_property(SOURCE ${rc_file} APPEND PROPERTY OBJECT_DEPENDS
    ${PROJECT_SOURCE_DIR}/packaging/windows/version_info.rc
    ${QUORREL_GENERATED_DIR}/quorrel_version.h ${PROJECT_SOURCE_DIR}/app/win32/quorrel.ico)
endfunction()
