#pragma once
// Checked arithmetic for the run: every real value that is stored is single
// precision, every intermediate is extended precision (long double), and every
// integer result must fit a signed 32-bit integer. A failed check throws the
// RunTimeError whose text the user then sees.

#include <cstdint>

namespace beugungsbilder {

// Rounds an extended value to the nearest single (ties to even).
// Too large for single: error_text::kFloatOverflow; not a number:
// error_text::kInvalidFloatOperation.
float StoreSingle(long double value);

// The smallest magnitude that single precision rounds to infinity, where
// StoreSingle overflows.
inline constexpr long double kSingleOverflow = 0x1.ffffffp127L;

// Whether StoreSingle(value) would overflow (false for a value that is not a number).
inline bool OverflowsSingle(long double value)
{
    return value >= kSingleOverflow || value <= -kSingleOverflow;
}

// numerator / divisor in extended precision; a zero divisor (of either sign)
// raises error_text::kFloatDivisionByZero.
long double CheckedDivide(long double numerator, long double divisor);

// Nearest integer with halves to even.
// Beyond the signed 64-bit range or not a number: error_text::kInvalidFloatOperation;
// beyond the signed 32-bit range: error_text::kRangeCheck.
std::int32_t RoundToInt32(long double value);

// Narrows a 64-bit integer; outside the 32-bit range: error_text::kRangeCheck.
std::int32_t NarrowToInt32(std::int64_t value);

// 32-bit integer arithmetic; overflow raises error_text::kIntegerOverflow.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedSubtract(std::int32_t a, std::int32_t b);
std::int32_t CheckedMultiply(std::int32_t a, std::int32_t b);

// Array bound check: index must lie in [0, size); else error_text::kRangeCheck.
void CheckIndex(std::int64_t index, std::int64_t size);

}  // namespace beugungsbilder
