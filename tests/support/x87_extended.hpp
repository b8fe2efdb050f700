#pragma once
// Whether long double is x86-64's 80-bit extended type, which the results
// are defined by. Elsewhere (128 bits on arm64, 64 on others) the last bit
// of a result may differ, and so may which error a borderline case raises
// first: a test or case that holds such a result to its x86-64 value checks
// it only where kX87Extended holds (configuring says so too,
// cmake/platform.cmake).
#include <limits>

inline constexpr bool kX87Extended =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;
