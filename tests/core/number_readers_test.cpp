#include "tests/support/expected_texts.hpp"
#include "tests/support/german_locale.hpp"
#include "core/number_readers.hpp"
#include "core/run_errors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace beugungsbilder {

namespace {

using namespace std::string_literals;

struct RealCase {
    std::string text;
    bool valid;
    long double value;
};

TEST(ReadReal, AcceptsBlanksSignsAndExponentsAndRejectsEverythingElse)
{
    const RealCase cases[] = {
        {"0.4", true, 0.4L},     {" 0.4 ", true, 0.4L},  {"-0.4", true, -0.4L}, {"+2", true, 2.0L},
        {"1e3", true, 1000.0L},  {"2.5E-1", true, 0.25L}, {".5", true, 0.5L},    {"5.", true, 5.0L},
        {"0,4", false, 0},       {"", false, 0},          {"   ", false, 0},      {"abc", false, 0},
        {"12abc", false, 0},     {".", false, 0},         {"1e", false, 0},      {"1e+", false, 0},
        {"--1", false, 0},       {"1.2.3", false, 0},     {"0x10", false, 0},    {"1 000", false, 0},
        // Found by the fuzzers (tests/fuzz, read_real): only " " counts as a
        // blank; a NUL, a tab, a line feed, a no-break space or a digit from
        // another script is a character the number cannot hold.
        {"-1\0\0e-3"s, false, 0}, {"0.4\0"s, false, 0},   {"\0000.4"s, false, 0}, {"\t0.4", false, 0},
        {"0.4\n", false, 0},       {"0.4\r", false, 0},     {"0.4\xc2\xa0", false, 0}, {"\xd9\xa4", false, 0},
        {"\xef\xbc\x99\xef\xbc\x90", false, 0}, {"e5", false, 0}, {"E-3", false, 0}, {"+e5", false, 0},
        {".e5", false, 0},          {"1e5.0", false, 0},      {"1e+-5", false, 0},    {"--.5", false, 0},
        {"+-1", false, 0},          {"0x1p3", false, 0},      {"nan", false, 0},      {"inf", false, 0},
        {"-infinity", false, 0},    {"1_000", false, 0},      {"\xff", false, 0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        if (c.valid) {
            EXPECT_EQ(ReadReal(c.text), c.value);
        } else {
            try {
                ReadReal(c.text);
                ADD_FAILURE() << "accepted";
            } catch (const RunTimeError& e) {
                // The message names the text as typed, as far as a C string
                // can: up to a NUL, which no edit lets a user type anyway.
                EXPECT_STREQ(e.what(), expected_text::NotAFloat(c.text).c_str());
            }
        }
    }
}

TEST(ReadReal, IgnoresTheRegionalDecimalSeparator)
{
    // A German locale writes decimals with a comma; the program never does.
    const GermanLocale german(LC_NUMERIC);
    if (!german.active())
        GTEST_SKIP() << "no German locale on this machine";
    EXPECT_EQ(ReadReal("0.4"), 0.4L);
    EXPECT_THROW(ReadReal("0,4"), RunTimeError);
}

TEST(ReadSingle, ReportsOverflowBeyondSinglePrecision)
{
    EXPECT_EQ(ReadSingle("3e38"), 3e38f);
    for (const char* text : {"1e39", "-1e39", "1e5000"}) {
        SCOPED_TRACE(text);
        try {
            ReadSingle(text);
            ADD_FAILURE() << "accepted";
        } catch (const RunTimeError& e) {
            EXPECT_STREQ(e.what(), expected_text::kFloatOverflow);
        }
    }
}

TEST(ReadCellNumber, FollowsTheCellFormat)
{
    const RealCase cases[] = {
        {"900", true, 900.0L},  {" 900", true, 900.0L}, {"1e3", true, 1000.0L}, {"90.0", true, 90.0L},
        {".", true, 0.0L},      {"-.", true, -0.0L},    {"+5", true, 5.0L},     {"-1.5e-2", true, -0.015L},
        {"900 ", false, 0},     {"", false, 0},         {"  ", false, 0},       {"90,0", false, 0},
        {"-", false, 0},        {"1e", false, 0},       {"1..0", false, 0},     {"abc", false, 0},
        // Found by the fuzzers (tests/fuzz, read_cell_number): the mantissa
        // may lack digits ("." is 0), with an exponent after it too, where
        // the limit's reader refuses "e5".
        {"e5", true, 0.0L},     {"-e5", true, -0.0L},   {".E-3", true, 0.0L},   {"  e0", true, 0.0L},
        {"e", false, 0},        {"e+", false, 0},       {"+e", false, 0},       {"e5 ", false, 0},
        {"5e5e5", false, 0},    {"\t900", false, 0},    {"9\0" "00"s, false, 0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        long double value = 12345;
        ASSERT_EQ(ReadCellNumber(c.text, value), c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(std::signbit(value), std::signbit(c.value));
        }
    }
}

TEST(ReadWholeNumber, NeverFailsAndKeepsItsQuirks)
{
    const struct {
        std::string text;
        std::int32_t value;
    } cases[] = {
        {"1", 1},          {"1000", 1000},         {"  42", 42},          {"+5", 5},
        {"-7", -7},        {"-7x", 7},             {"12abc", 12},         {"abc", 0},
        {"", 0},           {"-", 0},               {"12 ", 12},           {"$A", 10},
        {"0x1f", 31},      {"X10", 16},            {"$FFFFFFFF", -1},     {"$123456789", 0x12345678},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", 214748364},  // stops before the digit that would leave the range
        // Found by the fuzzers (tests/fuzz, read_whole_number): a second sign
        // or a foreign byte ends the number.
        {"+-2", 0},          {"-+2", 0},        {"--2", 0},           {"- 2", 0},
        {"12\0" "34"s, 12},  {"\t7", 0},        {"7\xc2\xa0", 7},     {"\xd9\xa4", 0},
        {"$", 0},            {"0x", 0},         {"$-1", 0},           {"x+1", 0},
        {"$fffffffff", -1},  {"0X80000000", -2147483647 - 1},         {"-0", 0},
        {"00000000000000000000000000000042", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ReadWholeNumber(c.text), c.value);
    }
}

// The texts a field that wants a typed number accepts: exactly those that
// the structure-number reader takes whole.
TEST(IsWholeNumber, OnlyTextsTheReaderTakesWhole)
{
    const struct {
        std::string text;
        bool whole;
    } cases[] = {
        {"1", true},           {"  42", true},          {"+5", true},         {"-7", true},
        {"-0", true},          {"$A", true},            {"0x1f", true},       {"X10", true},
        {"$FFFFFFFF", true},   {"0X80000000", true},    {"2147483647", true}, {"-2147483648", true},
        {"00000000000000000000000000000042", true},
        {"", false},           {" ", false},            {"-", false},         {"+-2", false},
        {"12 ", false},        {"12abc", false},        {"abc", false},       {"-7x", false},
        {"1.5", false},        {"1e3", false},          {"\t7", false},       {"7\xc2\xa0", false},
        {"2147483648", false}, {"-2147483649", false},  {"$", false},         {"0x", false},
        {"$123456789", false}, {"$-1", false},          {"x+1", false},       {"$G", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(IsWholeNumber(c.text), c.whole);
    }
}

}  // namespace

}  // namespace beugungsbilder
