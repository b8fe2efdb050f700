/*
 * Splits the compiled-in table text into lines at each newline, once, on the first call; later
 * calls return the same static store.
 */
#include "catalogue/space_group_table.hpp"

#include <string_view>

namespace beugungsbilder {

extern const char kSpaceGroupTableText[];

const LineStore& SpaceGroupTable()
{
    static const LineStore lines = [] {
        LineStore result;
        std::string_view text(kSpaceGroupTableText);
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            result.emplace_back(text.substr(0, end));
            // A last line without a newline is still kept, and a final newline adds no empty line.
            if (end == std::string_view::npos)
                break;
            text.remove_prefix(end + 1);
        }
        return result;
    }();
    return lines;
}

}  // namespace beugungsbilder
