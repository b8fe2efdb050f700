#include "core/extended_from_decimal.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace beugungsbilder {

namespace {

using Limits = std::numeric_limits<long double>;
constexpr int kPrecision = Limits::digits;
// The leading bit's exponent of the smallest normal number.
constexpr int kMinNormalExponent = Limits::min_exponent - 1;
// A midpoint between two neighbouring long doubles has at most this many
// significant decimal digits (one per fractional bit of the smallest one), so
// digits beyond it can only tell whether the text lies above a kept prefix.
constexpr std::size_t kMaxDigits = static_cast<std::size_t>(kPrecision - Limits::min_exponent + 2);
// From 10^kInfinityMagnitude on every value rounds to infinity; below
// 10^kZeroMagnitude every value lies under half the smallest subnormal.
constexpr long long kInfinityMagnitude = Limits::max_exponent10 + 1;
constexpr long long kZeroMagnitude = Limits::min_exponent10 - Limits::digits10 - 3;
// Exponents are read only up to a size far beyond both limits.
constexpr long long kExponentCap = 1'000'000'000;

// An unsigned integer of any size: 32-bit limbs, least significant first,
// no leading zero limbs (zero is the empty vector).
using Big = std::vector<std::uint32_t>;

void Trim(Big& value)
{
    while (!value.empty() && value.back() == 0)
        value.pop_back();
}

void MultiplyAdd(Big& value, std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : value) {
        const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry)
        value.push_back(static_cast<std::uint32_t>(carry));
    Trim(value);
}

void MultiplyByPowerOfTen(Big& value, long long exponent)
{
    for (; exponent >= 9; exponent -= 9)
        MultiplyAdd(value, 1'000'000'000u, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 10;
    MultiplyAdd(value, rest, 0);
}

long long BitLength(const Big& value)
{
    if (value.empty())
        return 0;
    long long bits = static_cast<long long>(value.size() - 1) * 32;
    for (std::uint32_t top = value.back(); top; top >>= 1)
        ++bits;
    return bits;
}

bool Bit(const Big& value, long long index)
{
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < value.size() && ((value[limb] >> (index % 32)) & 1u);
}

bool AnyBitBelow(const Big& value, long long index)
{
    const auto limb = static_cast<std::size_t>(index / 32);
    for (std::size_t i = 0; i < limb && i < value.size(); ++i)
        if (value[i])
            return true;
    const std::uint32_t mask = (index % 32) ? (1u << (index % 32)) - 1u : 0u;
    return limb < value.size() && (value[limb] & mask);
}

Big ShiftLeft(const Big& value, long long bits)
{
    if (value.empty())
        return value;
    const auto limbs = static_cast<std::size_t>(bits / 32);
    const unsigned rest = static_cast<unsigned>(bits % 32);
    Big result(limbs, 0);
    std::uint32_t carry = 0;
    for (std::uint32_t limb : value) {
        result.push_back(rest ? (limb << rest) | carry : limb);
        carry = rest ? limb >> (32 - rest) : 0;
    }
    result.push_back(carry);
    Trim(result);
    return result;
}

Big ShiftRight(const Big& value, long long bits)
{
    const auto limbs = static_cast<std::size_t>(bits / 32);
    const unsigned rest = static_cast<unsigned>(bits % 32);
    if (limbs >= value.size())
        return {};
    Big result(value.begin() + static_cast<std::ptrdiff_t>(limbs), value.end());
    if (rest) {
        for (std::size_t i = 0; i < result.size(); ++i) {
            const std::uint32_t high = i + 1 < result.size() ? result[i + 1] << (32 - rest) : 0;
            result[i] = (result[i] >> rest) | high;
        }
    }
    Trim(result);
    return result;
}

int Compare(const Big& a, const Big& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// a -= b, for a >= b.
void Subtract(Big& a, const Big& b)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t difference = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
        borrow = difference < 0;
        a[i] = static_cast<std::uint32_t>(difference + (borrow ? (std::int64_t{1} << 32) : 0));
    }
    Trim(a);
}

void SetBit(Big& value, long long index)
{
    const auto limb = static_cast<std::size_t>(index / 32);
    if (value.size() <= limb)
        value.resize(limb + 1, 0);
    value[limb] |= 1u << (index % 32);
}

// Exact while value has at most kPrecision bits, as every caller's has.
long double ToLongDouble(const Big& value)
{
    long double result = 0.0L;
    for (std::size_t i = value.size(); i-- > 0;)
        result = result * 4294967296.0L + static_cast<long double>(value[i]);
    return result;
}

}  // namespace

long double ExtendedFromDecimal(std::string_view text)
{
    std::size_t pos = 0;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;

    // The significant digits (no leading zeros) and the power of ten that
    // scales them to the text's value.
    std::string digits;
    long long decimalExponent = 0;
    bool point = false;
    bool droppedNonZero = false;
    for (; pos < text.size() && text[pos] != 'e' && text[pos] != 'E'; ++pos) {
        const char c = text[pos];
        if (c == '.') {
            point = true;
        } else if (digits.empty() && c == '0') {
            decimalExponent -= point ? 1 : 0;
        } else if (digits.size() < kMaxDigits) {
            digits.push_back(c);
            decimalExponent -= point ? 1 : 0;
        } else {
            droppedNonZero = droppedNonZero || c != '0';
            decimalExponent += point ? 0 : 1;
        }
    }
    if (pos < text.size()) {
        ++pos;
        const bool negativeExponent = pos < text.size() && text[pos] == '-';
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        long long exponent = 0;
        for (; pos < text.size(); ++pos)
            exponent = std::min(exponent * 10 + (text[pos] - '0'), kExponentCap);
        decimalExponent += negativeExponent ? -exponent : exponent;
    }
    // A dropped tail only says that the value lies above the kept digits;
    // one more digit says the same, and no midpoint lies that far down.
    if (droppedNonZero) {
        digits.push_back('1');
        --decimalExponent;
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++decimalExponent;
    }

    const long double sign = negative ? -1.0L : 1.0L;
    const long long magnitude = static_cast<long long>(digits.size()) + decimalExponent;
    if (digits.empty() || magnitude < kZeroMagnitude)
        return sign * 0.0L;
    if (magnitude > kInfinityMagnitude)
        return sign * Limits::infinity();

    Big integer;
    for (std::size_t i = 0; i < digits.size(); i += 9) {
        const std::size_t count = std::min<std::size_t>(9, digits.size() - i);
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (std::size_t j = 0; j < count; ++j) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + j] - '0');
            scale *= 10;
        }
        MultiplyAdd(integer, scale, chunk);
    }

    // value = (quotient + a fraction that is non-zero when inexact) * 2^binaryExponent
    Big quotient;
    bool inexact = false;
    long long binaryExponent = 0;
    if (decimalExponent >= 0) {
        MultiplyByPowerOfTen(integer, decimalExponent);
        quotient = std::move(integer);
    } else {
        Big divisor{1};
        MultiplyByPowerOfTen(divisor, -decimalExponent);
        // Enough quotient bits for the precision, a rounding bit and one to spare.
        const long long shift = std::max<long long>(0, BitLength(divisor) - BitLength(integer) + kPrecision + 3);
        Big remainder = ShiftLeft(integer, shift);
        const long long quotientBits = BitLength(remainder) - BitLength(divisor) + 1;
        Big step = ShiftLeft(divisor, quotientBits - 1);
        for (long long bit = quotientBits - 1; bit >= 0; --bit) {
            if (Compare(remainder, step) >= 0) {
                Subtract(remainder, step);
                SetBit(quotient, bit);
            }
            step = ShiftRight(step, 1);
        }
        inexact = !remainder.empty();
        binaryExponent = -shift;
    }

    // Round to the bits the result has room for: all of them for a normal
    // number, fewer the further a subnormal lies below the normal range.
    const long long length = BitLength(quotient);
    const long long leadingExponent = length - 1 + binaryExponent;
    const long long kept = leadingExponent >= kMinNormalExponent
                               ? kPrecision
                               : kPrecision - (kMinNormalExponent - leadingExponent);
    if (kept < 0)
        return sign * 0.0L;
    const long long dropped = length - kept;
    Big mantissa = quotient;
    if (dropped > 0) {
        mantissa = ShiftRight(quotient, dropped);
        const bool half = Bit(quotient, dropped - 1);
        const bool above = inexact || AnyBitBelow(quotient, dropped - 1);
        if (half && (above || Bit(mantissa, 0)))
            MultiplyAdd(mantissa, 1, 1);
        binaryExponent += dropped;
    }
    // The exponent is far inside int's range: the magnitude was bounded above.
    return sign * std::ldexp(ToLongDouble(mantissa), static_cast<int>(binaryExponent));
}

}  // namespace beugungsbilder
