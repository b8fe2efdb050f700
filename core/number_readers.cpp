/*
 * Turns typed text into numbers for the window's readers. ReadReal checks the strict real syntax
 * with ScanMantissa and ScanExponent and hands only the number's own span to ExtendedFromDecimal;
 * ReadSingle then narrows that result with StoreSingle. ReadCellNumber checks a looser syntax and
 * returns false instead of throwing. ReadWholeNumber and IsWholeNumber share the same prefixes and
 * 32-bit limits: the first makes what it can of any text, and the second says whether the whole
 * text was taken.
 */
#include "core/number_readers.hpp"

#include "core/checked_arithmetic.hpp"
#include "core/extended_from_decimal.hpp"
#include "core/run_errors.hpp"
#include "core/text_scanning.hpp"

#include <string>

namespace beugungsbilder {

namespace {

// Converts text already checked to be "[sign]digits[.digits][e[sign]digits]".
long double ConvertChecked(const std::string& text)
{
    // Reached only after a scan has accepted the whole span, because ExtendedFromDecimal checks
    // nothing itself.
    return ExtendedFromDecimal(text);
}

// Scans an optional exponent at pos; returns false if one is started but has no digit.
bool ScanExponent(std::string_view text, std::size_t& pos)
{
    // No "e" or "E" here means there is no exponent, which is allowed, so this succeeds without
    // moving pos.
    if (pos >= text.size() || (text[pos] != 'e' && text[pos] != 'E'))
        return true;
    std::size_t p = pos + 1;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        ++p;
    // "e" or "e-" with no digit after it fails, and pos stays before the "e".
    if (p >= text.size() || !IsDigit(text[p]))
        return false;
    while (p < text.size() && IsDigit(text[p]))
        ++p;
    pos = p;
    return true;
}

// Scans digits with at most one "."; returns the number of digits seen.
std::size_t ScanMantissa(std::string_view text, std::size_t& pos)
{
    std::size_t digits = 0;
    bool point = false;
    while (pos < text.size()) {
        if (IsDigit(text[pos]))
            ++digits;
        else if (text[pos] == '.' && !point)
            point = true;
        else
            break;
        ++pos;
    }
    return digits;
}

}  // namespace

long double ReadReal(std::string_view text)
{
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    const std::size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t digits = ScanMantissa(text, pos);
    // At least one digit is required, so "." or "+" alone fails; the exponent is scanned only
    // after a valid mantissa.
    bool valid = digits > 0 && ScanExponent(text, pos);
    const std::size_t end = pos;
    SkipBlanks(text, pos);
    // Blanks may follow the number, but nothing else may: " 1.5 x" fails.
    valid = valid && pos == text.size();
    if (!valid)
        throw RunTimeError(error_text::NotAFloat(std::string(text)));
    // The trailing blanks are cut off because ExtendedFromDecimal reads every character before an
    // exponent as a digit or a point.
    return ConvertChecked(std::string(text.substr(start, end - start)));
}

float ReadSingle(std::string_view text)
{
    return StoreSingle(ReadReal(text));
}

bool ReadCellNumber(std::string_view text, long double& value)
{
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    if (pos == text.size())
        return false;
    const std::size_t start = pos;
    const std::size_t signEnd = pos;
    const bool negative = ScanSign(text, pos);
    // A sign with nothing after it, such as "-", fails; "-." gets past this check.
    if (pos != signEnd && pos == text.size())
        return false;
    const std::size_t digits = ScanMantissa(text, pos);
    // Nothing may follow the number, not even a blank.
    if (!ScanExponent(text, pos) || pos != text.size())
        return false;
    if (digits == 0) {
        // With no digits there is nothing to convert, so "-." and a bare exponent such as "e5"
        // both give a signed zero.
        value = negative ? -0.0L : 0.0L;
        return true;
    }
    value = ConvertChecked(std::string(text.substr(start)));
    return true;
}

std::int32_t ReadWholeNumber(std::string_view text)
{
    std::size_t pos = 0;
    SkipBlanks(text, pos);

    bool hex = false;
    // "$" and a lone "x" are tested before "0x", so "0x1F" takes the two-character branch.
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }

    if (hex) {
        std::uint32_t pattern = 0;
        // At most eight hex digits are read and the rest is ignored, so "$FFFFFFFF" is the pattern
        // 0xFFFFFFFF and comes back as -1.
        for (int count = 0; pos < text.size() && count < 8; ++count, ++pos) {
            const char c = text[pos];
            int digit;
            if (IsDigit(c))
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                break;
            pattern = pattern * 16u + static_cast<std::uint32_t>(digit);
        }
        // A hexadecimal number is a bit pattern, so it has no sign to drop.
        return static_cast<std::int32_t>(pattern);
    }

    // The sign is scanned only after the hex test, so "-$10" has no digits after its sign and
    // reads as 0.
    const bool negative = ScanSign(text, pos);
    // Reading stops before a digit that would leave the signed 32-bit range.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    std::size_t digits = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // With limit 2147483647, "2147483648" stops before its last digit: 214748364 is read and
        // the text is not whole.
        const std::uint64_t next = magnitude * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        if (next > limit)
            break;
        magnitude = next;
        ++digits;
        ++pos;
    }
    const bool whole = digits > 0 && pos == text.size();
    if (whole)
        return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                        : static_cast<std::int32_t>(magnitude);
    // A partial read drops its sign: "-12a" gives 12.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
}

bool IsWholeNumber(std::string_view text)
{
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    std::size_t prefix = 0;
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X'))
        prefix = 1;
    else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
        prefix = 2;
    if (prefix) {
        const std::string_view digits = text.substr(pos + prefix);
        // Unlike ReadWholeNumber, a ninth hex digit or a trailing character makes this false.
        return !digits.empty() && digits.size() <= 8 &&
               digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    }
    const bool negative = ScanSign(text, pos);
    const std::string_view digits = text.substr(pos);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        // Checking after each digit keeps magnitude at most ten times the limit plus 9, far inside
        // 64 bits.
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit)
            return false;
    }
    return true;
}

}  // namespace beugungsbilder
