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

# The installer is the script NSIS.template.in beside this file, which CPack finds on its module
# path; the values it needs beyond CPack's own are CPACK_QUORREL_*.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_QUORREL_WINDOW ${QUORREL_BUILD_APP})
set(CPACK_QUORREL_ICON ${PROJECT_SOURCE_DIR}/app/win32/quorrel.ico)
set(CPACK_QUORREL_DESCRIBE_UNINSTALLER ${PROJECT_BINARY_DIR}/host-tools/describe_uninstaller)
# The files the installation puts in its folder, as lines of the script's forEachInstalledFile.
set(installed quorrel-convert.exe README.txt LICENSE.txt THIRD_PARTY_NOTICES.txt)
if(QUORREL_BUILD_APP)
  list(PREPEND installed quorrel.exe)
endif()
# (CPack writes the value into CPackConfig.cmake as it is, where \${ keeps ${ from CMake.)
list(TRANSFORM installed PREPEND "  !insertmacro \\\${MACRO} ")
list(JOIN installed "\n" CPACK_QUORREL_FILE_LINES)

include(CPack)
