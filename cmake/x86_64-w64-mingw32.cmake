# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the
# "posix" thread model, which std::thread and Qt need). tools/cross_windows.sh
# uses it for Qt and for the program; the programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(BEUGUNGSBILDER_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BEUGUNGSBILDER_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BEUGUNGSBILDER_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BEUGUNGSBILDER_MINGW_TRIPLE}-windres)
# Qt for Windows lives outside the MinGW sysroot (in the build cache); the
# caller names it in CMAKE_PREFIX_PATH, which the root path must not hide.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${BEUGUNGSBILDER_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# CTest runs the tests, and GoogleTest lists them, through Wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(BEUGUNGSBILDER_WINE NAMES wine64 wine)
    if(BEUGUNGSBILDER_WINE)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${BEUGUNGSBILDER_WINE})
    endif()
endif()
