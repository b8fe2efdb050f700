#pragma once
// The texts a user sees when a run stops, spelled out once for all tests: the
// tests hold what the program shows against these, never against the
// program's own constants, so that a changed text fails a test.

#include <string>

namespace beugungsbilder {

namespace expected_text {

// The conditions the run tests itself, shown as they stand.
inline constexpr char kNoGroup[] = "Bitte Raumgruppe wählen!";
inline constexpr char kCorruptGroupInfo[] = "Systemfehler. Raumgruppen-Info korrupt.";
inline constexpr char kNoSymmetries[] = "Systemfehler. Keine Symmetrien gefunden.";
inline constexpr char kTriclinic[] = "Trikline Symmetrie ist nicht vorgesehen";
inline std::string NotACellNumber(const std::string& text)
{
    return "Gitterparameter-Test: " + text + " ist keine gültige Zahl";
}

// The run-time errors, as raised; the general error report adds a full stop.
inline constexpr char kFloatOverflow[] = "Gleitkommaüberlauf";
inline constexpr char kFloatDivisionByZero[] = "Gleitkommadivision durch Null";
inline constexpr char kInvalidFloatOperation[] = "Ungültige Gleitkommaoperation";
inline constexpr char kRangeCheck[] = "Fehler bei Bereichsprüfung";
inline constexpr char kIntegerOverflow[] = "Integerüberlauf";
inline constexpr char kClipboard[] = "Zwischenablage kann nicht geöffnet werden";
inline std::string NotAFloat(const std::string& text) { return "'" + text + "' ist kein gültiger Gleitkommawert"; }

// A run-time error as the general error report shows it.
inline std::string Reported(const std::string& text) { return text + "."; }

}  // namespace expected_text

}  // namespace beugungsbilder
