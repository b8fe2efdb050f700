# The hardening a Debian package is expected to carry (what dpkg-buildflags
# gives a Debian build): position-independent executables, stack protection,
# fortified string and memory functions, and a read-only relocation table
# bound at start-up (-z relro -z now). Fortification needs optimisation and
# gets in the way of the sanitizers' own checks, so those builds go without it.
# None of it is for Windows: MinGW's stack protector and fortification need
# libssp-0.dll beside the program, and -z relro/now are ELF linker options.
if(WIN32)
    return()
endif()
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
if(NOT BEUGUNGSBILDER_SANITIZE AND NOT BEUGUNGSBILDER_FUZZ)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)
