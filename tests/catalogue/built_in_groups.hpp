#pragma once
// The group list of the built-in table, built once for all tests that look
// up entries by their item text or line.

#include "catalogue/group_list.hpp"
#include "catalogue/space_group_table.hpp"

namespace beugungsbilder {

inline const GroupList& BuiltInList()
{
    static const GroupList list = MakeGroupList(SpaceGroupTable());
    return list;
}

}  // namespace beugungsbilder
