#pragma once
// Decimal text to long double, correctly rounded (to nearest, ties to even)
// and independent of any locale. The C library cannot be trusted with this on
// every platform the program is built for: MinGW has no strtold_l, its
// strtold follows the process locale, and its std::from_chars for long double
// rounds through double. The result is the one glibc's strtold gives.

#include <string_view>

namespace beugungsbilder {

// text must already be "[+|-]digits[.digits][(e|E)[+|-]digits]" with at least
// one digit in the mantissa (either side of the "."); the readers check that
// before converting. A value beyond the range comes back as an infinity, one
// below half the smallest subnormal as a zero, both with the text's sign.
long double ExtendedFromDecimal(std::string_view text);

}  // namespace beugungsbilder
