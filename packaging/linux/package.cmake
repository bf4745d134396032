# The Debian package: one package, quorrel, with both programs and everything installed beside
# them. CPack's DEB generator builds it from `cmake --install` (stripped, then the window's
# executable stamped again), so the package holds exactly what an installation does.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorrel)
set(CPACK_PACKAGE_VENDOR Quorrel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quorrel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(QUORREL_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORREL_HOMEPAGE}")
endif()

# The libraries the programs link, from the binaries (dpkg-shlibdeps); and what the window loads
# at run time, which no binary names: Qt's own texts in Chinese, for its message boxes' buttons
# and the boxes' context menus. (Qt's X11 platform plugin comes with libqt6gui6.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The window's labels are Chinese: any of these fonts shows them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-wqy-microhei | fonts-noto-cjk | fonts-wqy-zenhei | fonts-arphic-uming")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert Chinese text: scripts, pinyin and numerals")
# The synopsis is the summary above; this is the extended description that follows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorrel is a small window for Chinese text: paste text into the upper box,
click a mode, and the result replaces the lower box. It converts traditional
characters to simplified and back, characters to toneless pinyin, and Arabic
digits to the ordinary (一二三) or financial (壹贰叁) Chinese numerals and back.
A button deletes every space, a switch keeps the window above others.
.
quorrel-convert does the window's conversions, and more, on files and pipes,
streaming input of any size in little memory, in UTF-8 or code page 936
(GBK); see quorrel-convert(1) for its modes and options.")

include(CPack)
