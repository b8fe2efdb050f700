#pragma once
// The windowless run of app/windowless_run.hpp, with what tests add to it.

#include "app/windowless_run.hpp"

#include <string>

namespace beugungsbilder {

// The index of the group whose item holds " <number> <symbol> ", as
// "225 FM-3M"; -1 if there is none.
inline int FindGroup(const PlainRunControls& controls, const std::string& numberAndSymbol)
{
    for (std::size_t i = 0; i < controls.groupItems.size(); ++i)
        if (controls.groupItems[i].find(" " + numberAndSymbol + " ") != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

}  // namespace beugungsbilder
