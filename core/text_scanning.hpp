#pragma once
// The character scanning that every reader of typed or tabled numbers shares.

#include <cstddef>
#include <string_view>

namespace beugungsbilder {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves pos past the blanks there.
inline void SkipBlanks(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

// Moves pos past a "+" or "-" there; true for a "-".
inline bool ScanSign(std::string_view text, std::size_t& pos)
{
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        return text[pos++] == '-';
    return false;
}

}  // namespace beugungsbilder
