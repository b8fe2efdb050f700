# The hardening a Debian package is expected to carry (what dpkg-buildflags
# gives a Debian build): position-independent executables, stack protection,
# fortified string and memory functions, and a read-only relocation table
# bound at start-up (-z relro -z now). Fortification needs optimisation and
# gets in the way of the sanitizers' own checks, so those builds go without it.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
if(NOT BEUGUNGSBILDER_SANITIZE AND NOT BEUGUNGSBILDER_FUZZ)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)
