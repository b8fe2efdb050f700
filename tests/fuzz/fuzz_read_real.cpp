// The limit edit's real-number reader on arbitrary text: it returns a number
// or throws its conversion error naming the text, and nothing else. Where the
// lattice cells' reader accepts the same text with a digit in it, both readers
// agree on the value.
#include "tests/support/expected_texts.hpp"
#include "core/number_readers.hpp"
#include "core/run_errors.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace beugungsbilder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    long double value = 0;
    bool read = false;
    try {
        value = ReadReal(text);
        read = true;
    } catch (const RunTimeError& error) {
        // what() ends at a NUL in the text, and so does the message shown.
        if (std::string(error.what()) != expected_text::NotAFloat(text).c_str())
            std::abort();
    }
    if (read && std::isnan(value))
        std::abort();

    long double cell = 0;
    const std::size_t exponent = text.find_first_of("eE");
    const bool hasDigit = text.find_first_of("0123456789") < exponent;
    if (ReadCellNumber(text, cell) && hasDigit) {
        // The cell reader takes no trailing blanks, so every text it reads with
        // a digit is one the real reader reads too.
        if (!read)
            std::abort();
        if (value != cell)
            std::abort();
    }
    // Single precision holds what lies below FLT_MAX plus half a unit in its
    // last place; from there on the one error is the overflow's.
    if (read) {
        constexpr long double kRoundsToInfinity = 0x1.ffffffp127L;
        const bool tooLarge = std::fabs(value) >= kRoundsToInfinity;
        try {
            (void)ReadSingle(text);
            if (tooLarge)
                std::abort();
        } catch (const RunTimeError& error) {
            if (!tooLarge || std::string(error.what()) != expected_text::kFloatOverflow)
                std::abort();
        }
    }
    return 0;
}
