# What the target processor gives the computation. The amplitudes and the
# cell are worked out in long double, which on x86-64 is the 80-bit extended
# type the results are defined by; elsewhere (arm64: 128-bit, others: 64-bit)
# the last bit of a result can come out differently, and the tests that hold
# such bits to their x86-64 values skip themselves (tests/support/x87_extended.hpp).
# The instruction-set variants of the amplitude kernel exist only on x86-64;
# crystal/amplitude_kernel.cpp picks them by the compiler's own target macros.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64
              && std::numeric_limits<long double>::max_exponent == 16384);
int main() {}
]] BEUGUNGSBILDER_X87_EXTENDED)
if(NOT BEUGUNGSBILDER_X87_EXTENDED)
    message(NOTICE "Beugungsbilder: long double is not the 80-bit extended type on ${CMAKE_SYSTEM_PROCESSOR}: "
                   "results may differ from the x86-64 ones in the last bit.")
endif()

# 64-bit Windows aligns the stack to 16 bytes only, and GCC cannot align it
# further there (GCC bug 54412): an AVX variable it keeps on the stack would
# be moved with an instruction that faults on a 16-byte boundary. The
# assembler then moves vectors with the instructions that need no alignment,
# which are as fast on aligned data.
if(WIN32 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
    add_compile_options(-Wa,-muse-unaligned-vector-move)
endif()
