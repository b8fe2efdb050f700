#pragma once
// Looking up an entry of one of the program's fixed tables by one of its
// fields.

#include <algorithm>
#include <type_traits>

namespace beugungsbilder {

// The entry of `table` whose `field` is `key`; the table's first entry, its
// default, where none is.
template <typename Table, typename Entry, typename Key>
const Entry& EntryWith(const Table& table, Key Entry::*field, const std::type_identity_t<Key>& key)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const Entry& entry) { return entry.*field == key; });
    return found != std::end(table) ? *found : *std::begin(table);
}

}  // namespace beugungsbilder
