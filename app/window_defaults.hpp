#pragma once
// The texts the window's inputs hold when it first shows, which every run
// without a window starts from too.

#include "crystal/lattice.hpp"

namespace beugungsbilder {

// a, b, c in pm and α, β, γ in degrees, written by InitializeForm.
inline const CellTexts kDefaultLatticeCells = {"900", "1100", "1350", "90.0", "110.0", "90.0"};
inline constexpr char kDefaultLimitText[] = "0.4";            // "max. sin(Theta)/Lambda"
inline constexpr char kDefaultStructureNumberText[] = "1";    // "Struktur (= Parametersatz) Nr."

}  // namespace beugungsbilder
