#include "tests/support/x87_extended.hpp"
#include "core/extended_from_decimal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#ifdef __GLIBC__
#include <clocale>
#include <cstdlib>
#include <locale.h>
#endif

namespace beugungsbilder {

namespace {

// Bit for bit, so that a zero's sign counts and an infinity equals itself.
bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

struct DecimalCase {
    std::string text;
    long double value;
};

const long double kInfinity = std::numeric_limits<long double>::infinity();

TEST(ExtendedFromDecimal, RoundsToTheNearestExtendedValueWithTiesToEven)
{
    if (!kX87Extended)
        GTEST_SKIP() << "the expected values are 80-bit extended ones";
    // Each value is the exact rational number of the text rounded by hand to
    // 64 bits (Python's fractions), written as mantissa * 2^exponent.
    const std::string zeros(20000, '0');
    const DecimalCase cases[] = {
        {"0.1", 0xcccccccccccccccdp-67L},
        {"1", 0x8000000000000000p-63L},
        {"-2.5", -0xa000000000000000p-62L},
        {".5", 0x8000000000000000p-64L},
        {"5.", 0xa000000000000000p-61L},
        {"0.00031415926535897932384626", 0xa4b5be29e2d81231p-75L},
        {"123456789012345678901234567890e-40", 0xd92ffeb1b7608d71p-100L},
        // Exact in 64 bits, though not in double.
        {"9007199254740993", 0x8000000000000400p-10L},
        // Halfway between two neighbours: to the even one...
        {"18446744073709551617", 0x8000000000000000p1L},
        {"18446744073709551619", 0x8000000000000002p1L},
        // ... unless a digit far beyond any midpoint's length says otherwise.
        {"18446744073709551617." + zeros + "1", 0x8000000000000001p1L},
        {"18446744073709551617" + zeros + "1e-20001", 0x8000000000000001p1L},
        {"1" + zeros + "e-20000", 0x8000000000000000p-63L},
        {"0." + zeros + "1e20001", 0x8000000000000000p-63L},
        // The ends of the range.
        {"1e4932", 0xd72cb2a95c7ef6cdp16320L},
        {"1.18973149535723176502e+4932", 0xffffffffffffffffp16320L},
        {"1.18973149535723176509e4932", kInfinity},
        {"-1e5000", -kInfinity},
        {"1e999999999999999999999", kInfinity},
        {"1e-4940", 0x663278e62p-16445L},
        {"3.6e-4951", 0x1p-16445L},
        {"1.83e-4951", 0x1p-16445L},
        {"1.8e-4951", 0.0L},
        {"-1e-999999999999999999999", -0.0L},
        {"-0.000", -0.0L},
        {"+0e5", 0.0L},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.text.size() > 60 ? c.text.substr(0, 30) + "..." : c.text);
        EXPECT_TRUE(SameBits(ExtendedFromDecimal(c.text), c.value))
            << ExtendedFromDecimal(c.text) << " instead of " << c.value;
    }
}

#ifdef __GLIBC__
// Random texts across the whole range, subnormals included, against glibc's
// correctly rounding strtold in the "C" locale: the program gave these
// results before it had a reader of its own, and must keep giving them.
TEST(ExtendedFromDecimal, AgreesWithGlibcOnRandomTexts)
{
    static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> digitCount(1, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-4990, 4950);
    std::uniform_int_distribution<int> nearEdge(-30, 30);
    for (int i = 0; i < 10000; ++i) {
        std::string text = (i % 3 == 0) ? "-" : "";
        const int count = digitCount(random);
        const int pointAt = std::uniform_int_distribution<int>(0, count)(random);
        for (int d = 0; d < count; ++d) {
            if (d == pointAt)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (pointAt == count)
            text += '.';
        // A quarter near the subnormal and overflow edges, the rest anywhere.
        const int edge = i % 4 == 1 ? -4951 : i % 4 == 2 ? 4932 : 0;
        text += "e" + std::to_string(edge ? edge + nearEdge(random) - count : exponent(random));
        SCOPED_TRACE(text);
        ASSERT_TRUE(SameBits(ExtendedFromDecimal(text), strtold_l(text.c_str(), nullptr, classic)));
    }
}
#endif

}  // namespace

}  // namespace beugungsbilder
