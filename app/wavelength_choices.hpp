#pragma once
// The "Wellenlänge" items: what the window shows and what a run takes from
// the ticked one, in the order of the items.

#include <array>

namespace beugungsbilder {

struct WavelengthChoice {
    const char* item;   // the radio item's text
    float picometres;
};

// Mo Kα1 and Cu Kα1; the two leading blanks line the decimal points up.
inline constexpr std::array<WavelengthChoice, 2> kWavelengthChoices = {{
    {"  70.926 (Mo k alpha1)", 70.926f},
    {"154.051 (Cu k alpha1)", 154.051f},
}};

}  // namespace beugungsbilder
