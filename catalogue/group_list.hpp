#pragma once
// The group list of the window's combo box and GroupLine, the map from each
// list item to the line of its entry header in the table.

#include "catalogue/space_group_table.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace beugungsbilder {

inline constexpr int kGroupLineSlots = 301;
using GroupLineTable = std::array<std::int32_t, kGroupLineSlots>;

// The columns of a group-list item, "%-14s%5s %-8s", in characters counted
// from 1: the crystal system's name, the number field, a blank and the symbol
// field, 28 characters in all. The run reads them again: the system by the
// first kItemSystemPrefix characters of its name, the picture's "Raumgruppe"
// line by the 16 characters from the number on, the proposed file name by the
// symbol.
struct ItemColumns {
    std::size_t first, count;
};
inline constexpr ItemColumns kItemSystemName{1, 14};
inline constexpr ItemColumns kItemNumber{15, 5};
inline constexpr ItemColumns kItemSymbol{21, 8};
inline constexpr ItemColumns kItemNumberAndSymbol{15, 16};
inline constexpr std::size_t kItemSystemPrefix = 7;

// The characters `columns` of an item (of any UTF-8 text), as many as there are.
std::string ItemColumnsText(const std::string& item, ItemColumns columns);

// Walks the table once: each " Symmetries" header becomes an item
// (system name, number field, symbol field) passed to
// appendItem, and its line index is recorded in groupLine. A 302nd header has
// its item appended and then raises the range error error_text::kRangeCheck.
void BuildGroupList(const LineStore& table,
                    const std::function<void(const std::string& item)>& appendItem,
                    GroupLineTable& groupLine);

// The group list of a table as a plain list: the items in order, and GroupLine.
struct GroupList {
    std::vector<std::string> items;
    GroupLineTable groupLine{};
};

// BuildGroupList into a GroupList; the same range error.
GroupList MakeGroupList(const LineStore& table);

}  // namespace beugungsbilder
