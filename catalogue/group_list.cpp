/*
 * Builds the combo box's group list from the space-group table. BuildGroupList walks the lines
 * once and remembers the name from the latest "System" line. For each " Symmetries" header, it
 * formats an item from that name and the header's number and symbol fields, and records the
 * header's line index in groupLine. MakeGroupList collects these items into a GroupList.
 * ItemColumnsText cuts character columns back out of an item, counting UTF-8 characters rather
 * than bytes.
 */
#include "catalogue/group_list.hpp"

#include "core/checked_arithmetic.hpp"

#include <string_view>

namespace beugungsbilder {

namespace {

constexpr std::string_view kSystemMark = "System";
constexpr std::string_view kHeaderMark = " Symmetries";

// A line shorter than the mark never matches, so a stray short line cannot be
// taken for a header.
bool StartsWith(const std::string& line, std::string_view mark)
{
    return line.size() >= mark.size() && std::string_view(line).substr(0, mark.size()) == mark;
}

// Up to count characters from the 0-based position, fewer where the line ends.
std::string_view Columns(const std::string& line, std::size_t position, std::size_t count)
{
    if (position >= line.size())
        return {};
    return std::string_view(line).substr(position, count);
}

void PadRight(std::string& out, std::string_view text, std::size_t width)
{
    out += text;
    if (text.size() < width)
        out.append(width - text.size(), ' ');
}

void PadLeft(std::string& out, std::string_view text, std::size_t width)
{
    if (text.size() < width)
        out.append(width - text.size(), ' ');
    out += text;
}

}  // namespace

std::string ItemColumnsText(const std::string& item, ItemColumns columns)
{
    std::size_t character = 0;
    // Both bounds default to the end, so columns that start past the text give an empty string: on
    // "ab", columns {3, 1} never reach character 3 and return "".
    std::size_t begin = item.size(), end = item.size();
    for (std::size_t i = 0; i < item.size(); ++i) {
        if ((static_cast<unsigned char>(item[i]) & 0xC0) == 0x80)
            continue;  // continuation byte
        ++character;
        if (character == columns.first)
            begin = i;
        // end is the byte where the first unwanted character starts. For example, {2, 3} on
        // "abcdef" gives begin 1 and end 4, which is "bcd".
        if (character == columns.first + columns.count) {
            end = i;
            break;
        }
    }
    return begin < end ? item.substr(begin, end - begin) : std::string();
}

void BuildGroupList(const LineStore& table,
                    const std::function<void(const std::string& item)>& appendItem,
                    GroupLineTable& groupLine)
{
    // Starting at -1 makes the first header's CheckedAdd land on slot 0.
    std::int32_t entry = -1;
    std::string systemName;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string& line = table[i];
        if (StartsWith(line, kSystemMark))
            systemName = std::string(Columns(line, 7, 22));
        if (StartsWith(line, kHeaderMark)) {
            std::string item;
            PadRight(item, systemName, kItemSystemName.count);
            PadLeft(item, Columns(line, 21, 5), kItemNumber.count);
            item += ' ';
            PadRight(item, Columns(line, 28, 8), kItemSymbol.count);
            appendItem(item);
            entry = CheckedAdd(entry, 1);
            CheckIndex(entry, kGroupLineSlots);
            groupLine[static_cast<std::size_t>(entry)] = NarrowToInt32(static_cast<std::int64_t>(i));
        }
    }
}

GroupList MakeGroupList(const LineStore& table)
{
    GroupList list;
    BuildGroupList(table, [&](const std::string& item) { list.items.push_back(item); }, list.groupLine);
    return list;
}

}  // namespace beugungsbilder
