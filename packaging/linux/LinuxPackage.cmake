# The Linux program, where it installs, and its two packages: a .deb and an .rpm.
# Included from the top CMakeLists.txt right after the ormiquanta target is made; the manual page,
# the copyright and the changelog come from packaging/linux/CMakeLists.txt.

install(TARGETS ormiquanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's notes are of no use to whoever runs the program; Debian strips them too.
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
    --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/ormiquanta\"
    COMMAND_ERROR_IS_FATAL ANY)")

# `make package`: a .deb and an .rpm of the installed files. Depends come from the shared
# libraries the program links, plus what it loads at run time, which no tool can see: a Qt
# platform plugin and the fonts the word display is laid out for (Liberation Sans has Arial's
# metrics).
set(CPACK_PACKAGE_NAME ormiquanta)
set(CPACK_PACKAGE_VENDOR "Drevask")
set(CPACK_PACKAGE_CONTACT "${ORMIQUANTA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-word interference exercise")
set(CPACK_PACKAGE_DESCRIPTION
    "One window shows a Russian colour word printed in an ink of another
colour; the user names the ink aloud while a new random word replaces
the old one at the pace they pick, from one word every 2.5 seconds to
one every half second.")
set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# Fedora's names for the same: the fonts by what they provide, and Qt's platform plugins,
# which are in qt6-qtbase-gui.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE "LicenseRef-proprietary")
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Games")
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_SUMMARY "Colour-word interference exercise")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_REQUIRES "font(liberationsans), qt6-qtbase-gui")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/packaging/linux/rpm-changelog)
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${ORMIQUANTA_MAINTAINER}")
# Folders the system owns (filesystem, hicolor-icon-theme): the package holds only its files.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/metainfo /usr/share/man /usr/share/man/man1
    /usr/share/icons /usr/share/icons/hicolor)
foreach(size 16x16 32x32 48x48 64x64 128x128 scalable)
    list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
        /usr/share/icons/hicolor/${size} /usr/share/icons/hicolor/${size}/apps)
endforeach()
