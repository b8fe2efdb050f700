#pragma once
// The "Wellenlänge" items: what the window shows and what a run takes from
// the ticked one, in the order of the items.

#include <array>

namespace beugungsbilder {

struct WavelengthChoice {
    const char* item;    // the radio item's text
    float picometres;
    const char* spoken;  // the item as a German voice should read it
};

// Mo Kα1 and Cu Kα1; the two leading blanks line the decimal points up.
inline constexpr std::array<WavelengthChoice, 2> kWavelengthChoices = {{
    {"  70.926 (Mo k alpha1)", 70.926f, "70,926 Pikometer, Molybdän K alpha 1"},
    {"154.051 (Cu k alpha1)", 154.051f, "154,051 Pikometer, Kupfer K alpha 1"},
}};

}  // namespace beugungsbilder
