#pragma once
// The texts the window's inputs hold when it first shows, which every run
// without a window starts from too.

#include "crystal/lattice.hpp"

namespace beugungsbilder {

// a, b, c in pm and α, β, γ in degrees, written by InitializeForm.
inline const CellTexts kDefaultLatticeCells = {"900", "1100", "1350", "90.0", "110.0", "90.0"};
inline constexpr char kDefaultLimitText[] = "0.4";            // "max. sin(Theta)/Lambda"
inline constexpr char kDefaultStructureNumberText[] = "1";    // "Struktur (= Parametersatz) Nr."

// The longest free text the window takes, in UTF-16 code units. The picture
// shows it on one line cut off at the right edge, where some 200 of the
// narrowest letters fit, so a text this long already runs far past the edge;
// and shaping stays quick: the 32767 units a line edit takes by itself, of
// mixed scripts, took some 100 ms to shape, more than a run may take.
inline constexpr int kFreeTextMaxLength = 1000;

}  // namespace beugungsbilder
