# The Windows program as a folder that runs wherever it is unzipped or
# installed: cmake --install build --prefix STAGE gives the program with its
# Qt libraries and plugins, Qt's German texts, the MinGW runtime and the
# licences; tools/cross_windows.sh packs that folder as the zip and the installer.
set(windows_packaging "${PROJECT_SOURCE_DIR}/packaging/windows")

# The icon, the file properties and the manifest, as a resource of the .exe.
set(BEUGUNGSBILDER_ICO "${windows_packaging}/beugungsbilder.ico")
set(BEUGUNGSBILDER_MANIFEST "${windows_packaging}/beugungsbilder.manifest")
configure_file("${windows_packaging}/beugungsbilder.rc.in" "${PROJECT_BINARY_DIR}/beugungsbilder.rc" @ONLY)
target_sources(beugungsbilder PRIVATE "${PROJECT_BINARY_DIR}/beugungsbilder.rc")
set_property(SOURCE "${PROJECT_BINARY_DIR}/beugungsbilder.rc" APPEND PROPERTY OBJECT_DEPENDS
             "${BEUGUNGSBILDER_ICO}" "${BEUGUNGSBILDER_MANIFEST}")

install(TARGETS beugungsbilder RUNTIME DESTINATION .)
install(FILES "${windows_packaging}/qt.conf" DESTINATION .)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
install(FILES "${windows_packaging}/THIRD-PARTY-NOTICES.txt" DESTINATION .)
# The licence texts the notices point to, as Debian ships them.
foreach(licence IN ITEMS LGPL-3 GPL-3)
    install(FILES "/usr/share/common-licenses/${licence}" DESTINATION licenses RENAME "${licence}.txt")
endforeach()

# Qt's libraries and the plugins the program loads: the Windows platform and
# the Windows style.
set(qt_libraries Qt6::Core Qt6::Gui Qt6::Widgets)
if(TARGET Qt6::PrintSupport)
    list(APPEND qt_libraries Qt6::PrintSupport)
endif()
foreach(library IN LISTS qt_libraries)
    install(FILES "$<TARGET_FILE:${library}>" DESTINATION .)
endforeach()
install(FILES "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>" DESTINATION plugins/platforms)
install(FILES "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>" DESTINATION plugins/styles)

# Qt's German texts are the same file on every platform: the host's.
find_file(BEUGUNGSBILDER_QTBASE_DE qtbase_de.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES "${BEUGUNGSBILDER_QTBASE_DE}" DESTINATION translations)

# The compiler's runtime, which Qt and the program link to.
foreach(runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
        message(FATAL_ERROR "The MinGW runtime ${runtime} was not found (${runtime_path}).")
    endif()
    install(FILES "${runtime_path}" DESTINATION .)
endforeach()

# The licences of the faces compiled into the program.
file(GLOB face_licences "${PROJECT_SOURCE_DIR}/render/faces/*.txt")
if(face_licences)
    install(FILES ${face_licences} DESTINATION licenses)
endif()

# cmake --install --strip strips only what CMake built; the libraries copied
# in beside it (Qt's, its plugins, the MinGW runtime) still carry symbols no
# user needs, a third of the folder: they are stripped the same way.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE libraries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(library IN LISTS libraries)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${library}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
")
