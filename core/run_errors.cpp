/*
 * Builds the texts that include what the user typed, and adds the full stop that the general error
 * report shows.
 */
#include "core/run_errors.hpp"

namespace beugungsbilder {

std::string message_text::NotACellNumber(const std::string& text)
{
    return "Gitterparameter-Test: " + text + " ist keine gültige Zahl";
}

std::string error_text::NotAFloat(const std::string& text)
{
    return "'" + text + "' ist kein gültiger Gleitkommawert";
}

std::string ErrorReportText(const std::string& text)
{
    // A text that already ends in "." is returned unchanged, so it never gets two full stops.
    if (!text.empty() && text.back() == '.')
        return text;
    return text + ".";
}

}  // namespace beugungsbilder
