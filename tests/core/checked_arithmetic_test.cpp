/*
 * Tests the checked numeric helpers: rounding long doubles to 32-bit integers with ties to even,
 * storing singles, division, integer add, subtract and multiply, narrowing and index checks.
 * ErrorOf turns each call into the text of the RunTimeError it raises, so every fault is matched
 * by its message against the expected texts. Rounding is checked on a hand table and against
 * std::nearbyint on edge values plus 400000 random ones, and values at the edges of each range
 * must pass unchanged.
 */
#include "tests/support/expected_texts.hpp"
#include "core/checked_arithmetic.hpp"
#include "core/run_errors.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>
#include <string>

namespace beugungsbilder {

namespace {

// Runs `operation` and returns the what() text of the RunTimeError it throws, or an empty string
// when it returns normally; exceptions of other types propagate.
std::string ErrorOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const RunTimeError& e) {
        return e.what();
    }
    return "";
}

TEST(RoundToInt32, RoundsHalvesToEven)
{
    // Ties go to the even neighbour, so 2.5 gives 2 and -1.5 gives -2; -2147483648.5 rounds to the
    // even -2147483648, which still fits.
    const struct {
        long double value;
        std::int32_t rounded;
    } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {2.4999L, 2}, {-2.6L, -3},
                 {2147483647.4L, 2147483647}, {-2147483648.5L, -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt32(c.value), c.rounded) << static_cast<double>(c.value);
}

// RoundToInt32 rounds without the C library; wherever it returns, its integer
// is std::nearbyint's, and it throws exactly where std::nearbyint's result
// leaves the 32-bit range.
TEST(RoundToInt32, AgreesWithNearbyintEverywhere)
{
    // Edge values: signed zeros, values just below a half, halves on both sides of each int32 end,
    // halves near the int64 range, and the smallest subnormals.
    std::vector<long double> values = {0.0L, -0.0L, 0.49999999999999999997L, -0.49999999999999999997L,
                                       2147483646.5L, 2147483647.5L, -2147483648.5L, -2147483649.5L,
                                       4611686018427387904.5L, 9223372036854775807.0L - 0.5L,
                                       -9223372036854775807.0L + 0.5L, LDBL_TRUE_MIN, -LDBL_TRUE_MIN};
    // A fixed seed makes any failing value reproducible.
    std::mt19937_64 random(20);
    for (int i = 0; i < 200000; ++i) {
        // Every binade from 2^-3 to 2^34, and halves at every integer size.
        const int exponent = static_cast<int>(random() % 38) - 3;
        // The top 53 of 64 random bits, scaled by 2^-53, give a fraction in [0, 1), which ldexp
        // spreads over the binade below 2^exponent.
        const long double magnitude = std::ldexp(static_cast<long double>(random() >> 11) * 0x1p-53L, exponent);
        values.push_back(random() % 2 ? magnitude : -magnitude);
        // floor plus 0.5 lies exactly halfway between two integers, where ties to even decides.
        const long double half = std::floor(magnitude) + 0.5L;
        values.push_back(random() % 2 ? half : -half);
    }
    for (const long double value : values) {
        const long double expected = std::nearbyint(value);
        // A result outside int32 must raise the range-check error instead; for example,
        // 2147483647.5 rounds to 2147483648.
        if (expected >= -2147483648.0L && expected <= 2147483647.0L)
            ASSERT_EQ(RoundToInt32(value), static_cast<std::int32_t>(expected)) << static_cast<double>(value);
        else
            ASSERT_EQ(ErrorOf([&] { RoundToInt32(value); }), expected_text::kRangeCheck) << static_cast<double>(value);
    }
}

// One case per fault, each pairing an operation with the error text it must raise; for example,
// 65536 * 32768 is 2^31, one past the int32 maximum.
TEST(CheckedArithmetic, RaisesTheRunTimeErrorOfEachFault)
{
    const struct {
        const char* what;
        std::function<void()> operation;
        const char* error;
    } cases[] = {
        {"int32 overflow on rounding", [] { RoundToInt32(2147483647.5L); }, expected_text::kRangeCheck},
        {"beyond int64", [] { RoundToInt32(1e19L); }, expected_text::kInvalidFloatOperation},
        {"below int64", [] { RoundToInt32(-1e19L); }, expected_text::kInvalidFloatOperation},
        {"not a number", [] { RoundToInt32(std::numeric_limits<long double>::quiet_NaN()); },
         expected_text::kInvalidFloatOperation},
        {"single overflow", [] { StoreSingle(1e39L); }, expected_text::kFloatOverflow},
        {"negative single overflow", [] { StoreSingle(-3.5e38L); }, expected_text::kFloatOverflow},
        {"division by zero", [] { CheckedDivide(1.0L, 0.0L); }, expected_text::kFloatDivisionByZero},
        {"division by minus zero", [] { CheckedDivide(1.0L, -0.0L); }, expected_text::kFloatDivisionByZero},
        {"add", [] { CheckedAdd(2147483647, 1); }, expected_text::kIntegerOverflow},
        {"subtract", [] { CheckedSubtract(-2147483647 - 1, 1); }, expected_text::kIntegerOverflow},
        {"multiply", [] { CheckedMultiply(65536, 32768); }, expected_text::kIntegerOverflow},
        {"narrow", [] { NarrowToInt32(2147483648LL); }, expected_text::kRangeCheck},
        {"index", [] { CheckIndex(301, 301); }, expected_text::kRangeCheck},
        {"negative index", [] { CheckIndex(-1, 301); }, expected_text::kRangeCheck},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.operation), c.error) << c.what;
}

// Each operand sits exactly on the last value its check allows, such as 2147483646 + 1 and index
// 300 of 301.
TEST(CheckedArithmetic, PassesValuesAtTheEdgesOfTheirRanges)
{
    EXPECT_EQ(StoreSingle(static_cast<long double>(FLT_MAX)), FLT_MAX);
    EXPECT_EQ(StoreSingle(0.1L), 0.1f);
    EXPECT_EQ(CheckedAdd(2147483646, 1), 2147483647);
    EXPECT_EQ(NarrowToInt32(-2147483648LL), -2147483647 - 1);
    EXPECT_NO_THROW(CheckIndex(300, 301));
}

// A text that already ends in a full stop comes back unchanged.
TEST(ErrorReportText, AddsAFullStopOnlyWhereMissing)
{
    EXPECT_EQ(ErrorReportText(expected_text::kFloatDivisionByZero), expected_text::Reported(expected_text::kFloatDivisionByZero));
    EXPECT_EQ(ErrorReportText("schon da."), "schon da.");
}

}  // namespace

}  // namespace beugungsbilder
