# The Windows program's resources, where it installs, and its two packages: an NSIS installer
# (ormiquanta-<version>-win64.exe) and a portable zip (ormiquanta-<version>-win64.zip).
# Included from the top CMakeLists.txt right after the ormiquanta target is made.

# wWinMain is the entry: the Unicode start-up code.
target_link_options(ormiquanta PRIVATE -municode)

# Icon, version and manifest, compiled into the program by windres. The version comes from the
# project, the icon from resources/icons (drawn by the icon generator).
enable_language(RC)
string(SUBSTRING ${ORMIQUANTA_RELEASE_DATE} 0 4 ORMIQUANTA_RELEASE_YEAR)
set(ORMIQUANTA_COPYRIGHT "Copyright ${ORMIQUANTA_RELEASE_YEAR} Drevask")
set(ORMIQUANTA_RC_ICON ${PROJECT_SOURCE_DIR}/resources/icons/ormiquanta.ico)
set(ORMIQUANTA_RC_MANIFEST ${PROJECT_SOURCE_DIR}/resources/windows/ormiquanta.manifest)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/ormiquanta.rc.in
    ${PROJECT_BINARY_DIR}/ormiquanta.rc @ONLY)
target_sources(ormiquanta PRIVATE ${PROJECT_BINARY_DIR}/ormiquanta.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/ormiquanta.rc PROPERTIES
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/resources/windows
    # windres reads these itself: CMake sees no include of them.
    OBJECT_DEPENDS "${ORMIQUANTA_RC_ICON};${ORMIQUANTA_RC_MANIFEST}")

# Uninstall.exe, which the installer puts beside the program: it runs NSIS's uninstaller and
# returns once everything is gone (UninstallLauncher.cpp). Stripped at link time, since the
# installer takes it from the build tree.
configure_file(${CMAKE_CURRENT_LIST_DIR}/UninstallLauncher.rc.in
    ${PROJECT_BINARY_DIR}/UninstallLauncher.rc @ONLY)
add_executable(uninstall_launcher WIN32 ${CMAKE_CURRENT_LIST_DIR}/UninstallLauncher.cpp
    ${PROJECT_BINARY_DIR}/UninstallLauncher.rc)
target_compile_definitions(uninstall_launcher PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN)
target_link_options(uninstall_launcher PRIVATE -municode -s)
set_target_properties(uninstall_launcher PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set_source_files_properties(${PROJECT_BINARY_DIR}/UninstallLauncher.rc PROPERTIES
    OBJECT_DEPENDS "${ORMIQUANTA_RC_ICON};${CMAKE_CURRENT_LIST_DIR}/uninstall-launcher.manifest")
set(CPACK_ORMIQUANTA_UNINSTALL_LAUNCHER ${PROJECT_BINARY_DIR}/uninstall_launcher.exe)

# One folder holds everything: the program and, from the installer, its uninstaller.
install(TARGETS ormiquanta RUNTIME DESTINATION .)
# Installed stripped, so the installer and the zip ship the same bytes: strip would stamp the
# header with the time of day, unless given one (none, as the linker does).
install(CODE "execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
    ${CMAKE_STRIP} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/ormiquanta.exe\"
    COMMAND_ERROR_IS_FATAL ANY)")

# The MSI, for managed deployment: ormiquanta-<version>-win64.msi beside the installer and the
# zip, built by wixl (msitools) from ormiquanta.wxs with the program stripped as they ship it.
# wixl finds the files it packs relative to the folder it runs in: msi/ holds them.
find_program(ORMIQUANTA_WIXL wixl REQUIRED)
set(ORMIQUANTA_MSI ${PROJECT_BINARY_DIR}/ormiquanta-${PROJECT_VERSION}-win64.msi)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/msi)
add_custom_command(OUTPUT ${ORMIQUANTA_MSI}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
        ${CMAKE_STRIP} -o ${PROJECT_BINARY_DIR}/msi/ormiquanta.exe $<TARGET_FILE:ormiquanta>
    COMMAND ${CMAKE_COMMAND} -E copy ${ORMIQUANTA_RC_ICON} ${PROJECT_BINARY_DIR}/msi/ormiquanta.ico
    COMMAND ${ORMIQUANTA_WIXL} -a x64 -D Version=${PROJECT_VERSION} -D ProgramFile=ormiquanta.exe
        -D IconFile=ormiquanta.ico -o ${ORMIQUANTA_MSI} ${CMAKE_CURRENT_LIST_DIR}/ormiquanta.wxs
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/msi
    DEPENDS ormiquanta ${CMAKE_CURRENT_LIST_DIR}/ormiquanta.wxs ${ORMIQUANTA_RC_ICON}
    COMMENT "Building the MSI with wixl"
    VERBATIM)
add_custom_target(msi ALL DEPENDS ${ORMIQUANTA_MSI})

set(CPACK_PACKAGE_NAME Ormiquanta)
set(CPACK_PACKAGE_VENDOR "Drevask")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "ormiquanta-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Ormiquanta")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Ormiquanta")
set(CPACK_GENERATOR NSIS64 ZIP)

# Our own installer script (NSIS.template.in here) instead of CPack's: one Start-menu entry, an
# uninstall entry Apps & features shows in full, and nothing else (no PATH page, no 40
# languages, no warnings from makensis).
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_ORMIQUANTA_NSIS_TEXTS ${CMAKE_CURRENT_LIST_DIR}/InstallerTexts.nsh)
# A 64-bit Unicode installer and uninstaller: they see the 64-bit Program Files and registry,
# where Apps & features looks for 64-bit programs.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME "Ormiquanta")
set(CPACK_NSIS_DISPLAY_NAME "Ormiquanta")
# The program: the Start-menu shortcut's target and the icon Apps & features shows.
set(CPACK_NSIS_INSTALLED_ICON_NAME ormiquanta.exe)
set(CPACK_NSIS_MUI_ICON ${ORMIQUANTA_RC_ICON})
set(CPACK_NSIS_MUI_UNIICON ${ORMIQUANTA_RC_ICON})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_LEGAL_COPYRIGHT "${ORMIQUANTA_COPYRIGHT}")
