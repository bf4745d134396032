# What a Windows user downloads, made by CPack in the build folder from what `cmake --install`
# installs (the two programs at the top of the folder, a readme, the licence and the notices):
#   cpack -G ZIP    Quorrel-<version>-win64.zip: the portable folder
#   cpack -G NSIS   Quorrel-<version>-win64.exe: an installer with a Start-menu shortcut and an
#                   uninstaller (makensis, Debian package nsis)

# Text files as Windows expects them: .txt, CR LF, and a byte order mark, without which the
# Notepad of older Windows reads UTF-8 in the ANSI code page.
string(ASCII 239 187 191 byte_order_mark)
foreach(file IN ITEMS packaging/windows/README.txt:README.txt LICENSE:LICENSE.txt
                      THIRD_PARTY_NOTICES:THIRD_PARTY_NOTICES.txt)
  string(REPLACE ":" ";" names ${file})
  list(GET names 0 source)
  list(GET names 1 target)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${source})
  file(READ ${PROJECT_SOURCE_DIR}/${source} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${PROJECT_BINARY_DIR}/packaging/${target} "${byte_order_mark}${text}")
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${target} DESTINATION .)
endforeach()

set(CPACK_PACKAGE_NAME Quorrel)
set(CPACK_PACKAGE_VENDOR Quorrel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME Quorrel-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorrel)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt)
set(CPACK_GENERATOR ZIP NSIS)
# Stripped as `cmake --install --strip` strips: during the install, before the install steps that
# stamp the window's executable again.
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_PACKAGE_NAME Quorrel)
set(CPACK_NSIS_DISPLAY_NAME "Quorrel ${PROJECT_VERSION}")
if(QUORREL_BUILD_APP)
  # The Start-menu shortcut "Quorrel" opens quorrel.exe, at the top of the installation, and the
  # installer, the uninstaller and the list of installed programs show the window's icon.
  set(CPACK_PACKAGE_EXECUTABLES quorrel Quorrel)
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
  set(CPACK_NSIS_INSTALLED_ICON_NAME quorrel.exe)
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/win32/quorrel.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/win32/quorrel.ico)
endif()
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit installer: CPack's default is a 32-bit one, which a 64-bit-only Windows (or Wine
# without wine32) cannot run, and which would see the 32-bit registry. Debian's nsis has the
# amd64-unicode stubs. CPACK_NSIS_DEFINES goes into the head of the generated script;
# CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-XTarget amd64-unicode" reaches makensis split in two.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

include(CPack)
