# Desktop integration, documentation and the Debian package.
#
#   cmake --install build [--prefix /usr/local]   the program, its menu entry, icon, manual and metadata
#   cpack --config build/CPackConfig.cmake -G DEB  beugungsbilder_<version>-1_<arch>.deb
set(BEUGUNGSBILDER_MAINTAINER "The Beugungsbilder developers <beugungsbilder@users.noreply.github.com>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
# Reverse-DNS from the project's home; names the AppStream file.
set(BEUGUNGSBILDER_APPSTREAM_ID io.github.beugungsbilder.beugungsbilder)
set(BEUGUNGSBILDER_SCREENSHOT_URL "${PROJECT_HOMEPAGE_URL}/raw/main/docs")

set(CPACK_PACKAGE_NAME beugungsbilder)
set(CPACK_PACKAGE_VENDOR "The Beugungsbilder developers")
set(CPACK_PACKAGE_CONTACT "${BEUGUNGSBILDER_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(generated "${PROJECT_BINARY_DIR}/packaging")
set(docdir "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}")

configure_file("${packaging}/beugungsbilder.metainfo.xml.in"
               "${generated}/${BEUGUNGSBILDER_APPSTREAM_ID}.metainfo.xml" @ONLY)
configure_file("${packaging}/changelog.in" "${generated}/changelog.Debian" @ONLY)
# Debian keeps changelogs and manual pages compressed, and without a time
# stamp in the compressed file (gzip -n) so that a rebuild gives the same bytes.
find_program(GZIP gzip REQUIRED)
foreach(file IN ITEMS "${generated}/changelog.Debian" "${packaging}/beugungsbilder.1")
    get_filename_component(name "${file}" NAME)
    add_custom_command(OUTPUT "${generated}/${name}.gz"
                       COMMAND "${GZIP}" -9nc "${file}" > "${generated}/${name}.gz"
                       DEPENDS "${file}" VERBATIM)
    list(APPEND compressed "${generated}/${name}.gz")
endforeach()
add_custom_target(beugungsbilder_docs ALL DEPENDS ${compressed})

install(FILES "${packaging}/beugungsbilder.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packaging}/beugungsbilder.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${generated}/${BEUGUNGSBILDER_APPSTREAM_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${generated}/beugungsbilder.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${generated}/changelog.Debian.gz" "${packaging}/copyright" DESTINATION "${docdir}")
install(FILES "${packaging}/beugungsbilder.lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME beugungsbilder)
# Stripping leaves the compiler's identification in .comment; a package has
# no use for it.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/beugungsbilder\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()")

set(CPACK_GENERATOR DEB)
# One language, and not opening with the package's name.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "diffraction-pattern pictures for crystallography lessons")
set(CPACK_PACKAGE_DESCRIPTION
    "Draws the diffraction patterns of a random crystal structure in a chosen\n\
space group: the reciprocal-lattice layers hk0, h0l and 0kl (or hk1, h1l\n\
and 1kl) side by side, each reflection a disc whose size follows the\n\
structure amplitude. The picture comes as an exercise, which gives away\n\
neither the cell nor the space group, or as its solution, and lands on the\n\
clipboard, ready to paste into a worksheet. The user interface is German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt's included) come from dpkg-shlibdeps; the window's fonts
# (the picture's faces are compiled in), Qt's German texts and the X platform
# plugin are loaded at run time, so they are named here (the xcb plugin ships in libqt6gui6 on Debian 12, which
# dpkg-shlibdeps names). Naming the Qt libraries here as well would list
# them twice.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation")
include(CPack)

# The package tests: the first builds the .deb from this build tree, looks
# inside it and runs lintian over it; the second installs it in a throw-away
# root, starts it and removes it again. An instrumented build is no program
# to ship, so it has neither. Packing installs the tree, which builds what is
# out of date: nothing else runs meanwhile.
if(BUILD_TESTING AND NOT BEUGUNGSBILDER_SANITIZE AND NOT BEUGUNGSBILDER_FUZZ)
    set(require_tools bash "${PROJECT_SOURCE_DIR}/tests/support/require_tools.sh")
    add_test(NAME debian_package
             COMMAND ${require_tools} dpkg dpkg-deb cpack lintian desktop-file-validate appstreamcli --
                     bash "${packaging}/check_deb.sh" "${PROJECT_BINARY_DIR}" "${PROJECT_BINARY_DIR}/package-test")
    set_tests_properties(debian_package PROPERTIES LABELS package TIMEOUT 600 RUN_SERIAL ON
                         SKIP_RETURN_CODE ${BEUGUNGSBILDER_SKIP_CODE} FIXTURES_SETUP debian_package)
    add_test(NAME debian_install
             COMMAND ${require_tools} dpkg apt-get unshare chroot Xvfb xdotool xclip --
                     bash "${packaging}/install_test.sh" "${PROJECT_BINARY_DIR}/package-test")
    set_tests_properties(debian_install PROPERTIES LABELS package TIMEOUT 600 RUN_SERIAL ON
                         SKIP_RETURN_CODE ${BEUGUNGSBILDER_SKIP_CODE} FIXTURES_REQUIRED debian_package)
endif()
