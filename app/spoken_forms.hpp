#pragma once
// How the window's texts are worded for a screen reader's German voice. The
// window shows numbers with a decimal point and group symbols run together
// ("P1211"); a German voice reads "70.926" as a whole number and "P1211" as
// "P eintausendzweihundertelf". These forms go into accessible names and
// descriptions only; what the window shows stays as it is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beugungsbilder {

// A number with a decimal comma instead of the point and without the blanks
// around it ("  90.0" → "90,0"); any other text only loses those blanks.
std::string SpokenNumber(std::string_view text);

// A cell or an edit by its name, its value and the value's unit:
// ("Beta", "110.0", "Grad") → "Beta 110,0 Grad"; an empty value gives the name.
std::string SpokenValue(std::string_view name, std::string_view value, std::string_view unit);

// What a value is and in which unit, for the editor in which it is typed:
// ("Beta", "Grad") → "Beta in Grad"; without a unit just the name.
std::string SpokenQuantity(std::string_view name, std::string_view unit);

// The positions of a group symbol of the group list after its lattice letter
// ("P1211" → {"1", "21", "1"}, "I41/AMDZ" → {"41/A", "M", "D"}), read the only
// way the crystal system allows; nullopt when no or more than one reading fits.
std::optional<std::vector<std::string>> SymbolPositions(std::string_view symbol, std::string_view crystalSystem);

// A group symbol read symbol by symbol: "P1211" → "P 1 21 1",
// "P121/C1" → "P 1 21 über c 1", "FD-3MZ" → "F d minus 3 m, Ursprung 2".
std::string SpokenGroupSymbol(std::string_view symbol, std::string_view crystalSystem);

// A group-list item ("monoklin        302 P121    ") as
// "monoklin, Nummer 3, P 1 2 1": the group's own number, also for a group in
// its second setting (302 for group 3).
std::string SpokenGroupItem(std::string_view item);

// What the picture shows, for its accessible description: "Aufgabe" hides
// the group, "Lösung" names the structure number and the group.
// (true, "hk0, h0L, 0kL", 7, item) → "Aufgabe: Ebenen hk0, h0L, 0kL, Raumgruppe verborgen";
// (false, …) → "Lösung: Ebenen hk0, h0L, 0kL, Struktur Nummer 7, monoklin, Nummer 3, P 1 2 1".
std::string SpokenPictureDescription(bool exercise, std::string_view layers, int structureNumber,
                                     std::string_view groupItem);

}  // namespace beugungsbilder
