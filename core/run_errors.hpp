#pragma once
// The two ways a generation run ends short of its picture.
//
// RunMessage: a condition that a step tests itself (the texts of message_text);
// the window shows the text unchanged in a plain message box.
//
// RunTimeError: an error that no step tests (a failed conversion, a division by
// zero, an overflow, a failed range check: the texts of error_text); the
// window's general error report shows the text with a full stop added where it
// lacks one.
//
// These are all the texts a run can show, each written here once.
//
// Both end the run at the point where they are thrown; whatever the run had
// already changed stays changed.

#include <stdexcept>
#include <string>

namespace beugungsbilder {

class RunMessage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RunTimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts of the conditions the run's steps test themselves.
namespace message_text {
inline constexpr char kNoGroup[] = "Bitte Raumgruppe wählen!";
inline constexpr char kCorruptGroupInfo[] = "Systemfehler. Raumgruppen-Info korrupt.";
inline constexpr char kNoSymmetries[] = "Systemfehler. Keine Symmetrien gefunden.";
inline constexpr char kTriclinic[] = "Trikline Symmetrie ist nicht vorgesehen";

// A lattice cell that is not a number, with its text as typed.
std::string NotACellNumber(const std::string& text);
}  // namespace message_text

// The texts of the run-time errors, without the full stop that the report adds.
namespace error_text {
inline constexpr char kFloatOverflow[] = "Gleitkommaüberlauf";
inline constexpr char kFloatDivisionByZero[] = "Gleitkommadivision durch Null";
inline constexpr char kInvalidFloatOperation[] = "Ungültige Gleitkommaoperation";
inline constexpr char kRangeCheck[] = "Fehler bei Bereichsprüfung";
inline constexpr char kIntegerOverflow[] = "Integerüberlauf";
inline constexpr char kClipboard[] = "Zwischenablage kann nicht geöffnet werden";

// A number text that is not a number, with the offending text.
std::string NotAFloat(const std::string& text);
}  // namespace error_text

// The text the general error report shows for a run-time error: a full stop is
// added unless the text already ends with one.
std::string ErrorReportText(const std::string& text);

}  // namespace beugungsbilder
