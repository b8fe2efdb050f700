/*
 * Turns numbers, values and space-group list items into German text for screen readers. Readings
 * splits a group symbol in every possible way into at most three position tokens from TokensAt.
 * Fits keeps the splits that the crystal system allows. When exactly one split survives, it is
 * spoken position by position; otherwise the symbol is spelled out sign by sign. SpokenGroupItem
 * reads the system, the number and the symbol from the item's words and joins the spoken parts.
 */
#include "app/spoken_forms.hpp"

#include <cctype>
#include <sstream>

namespace beugungsbilder {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string_view Trimmed(std::string_view text)
{
    // Only spaces are trimmed. An all-space text gives an empty view.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Numbers above this are second-setting codes, which SpokenGroupItem turns back into group
// numbers.
constexpr int kLastGroupNumber = 230;
constexpr std::string_view kPlaneLetters = "MABCNDE";  // mirror and glide planes

bool IsPlaneLetter(char c) { return kPlaneLetters.find(c) != std::string_view::npos; }

// One position of a symbol: a plane letter, or an axis ("4", "-3", "21")
// with perhaps a plane across it ("21/C").
struct Token {
    std::string text;
    bool screw = false;
};

// Every token that can start at `at`.
std::vector<Token> TokensAt(std::string_view s, std::size_t at)
{
    std::vector<Token> tokens;
    if (at >= s.size())
        return tokens;
    if (IsPlaneLetter(s[at])) {
        tokens.push_back({std::string(1, s[at])});
        return tokens;
    }
    // A leading "-" marks a rotoinversion, and the digit after it must be one of 1, 2, 3, 4 or 6.
    const bool bar = s[at] == '-';
    const std::size_t digit = bar ? at + 1 : at;
    if (digit >= s.size() || std::string_view("12346").find(s[digit]) == std::string_view::npos)
        return tokens;
    std::vector<Token> axes{{std::string(s.substr(at, digit - at + 1))}};
    // A screw axis n_m has m < n; a rotoinversion has none.
    if (!bar && digit + 1 < s.size() && IsDigit(s[digit + 1]) && s[digit + 1] >= '1' && s[digit + 1] < s[digit])
        axes.push_back({std::string(s.substr(at, digit - at + 2)), true});
    // Each axis is offered both alone and with a plane across it. At "21/C" the tokens are "2",
    // "21" and "21/C".
    for (const Token& axis : axes) {
        tokens.push_back(axis);
        const std::size_t slash = at + axis.text.size();
        if (slash + 1 < s.size() && s[slash] == '/' && IsPlaneLetter(s[slash + 1]))
            tokens.push_back({axis.text + '/' + s[slash + 1], axis.screw});
    }
    return tokens;
}

void Readings(std::string_view s, std::size_t at, std::vector<Token>& so_far, std::vector<std::vector<Token>>& out)
{
    // The whole symbol has been used up, so the split is complete.
    if (at == s.size()) {
        out.push_back(so_far);
        return;
    }
    // No reading has more than three positions; longer splits are dropped here.
    if (so_far.size() == 3)
        return;
    for (const Token& token : TokensAt(s, at)) {
        so_far.push_back(token);
        Readings(s, at + token.text.size(), so_far, out);
        so_far.pop_back();
    }
}

// Which readings the crystal system allows: how many positions, and what
// the second and third position may hold.
bool Fits(const std::vector<Token>& positions, char lattice, std::string_view system)
{
    const std::size_t count = positions.size();
    const bool cubic = system == "kubisch";
    const bool trigonal = system == "trigonal";
    const bool hexagonal = system == "hexagonal";
    const bool ones = system == "monoklin" || trigonal;
    // Any screw axis rules a reading out when the lattice letter is R.
    if (lattice == 'R') {
        for (const Token& token : positions)
            if (token.screw)
                return false;
    }
    // Cubic needs 3 or -3 in the second place, and R allows at most two positions. Every other
    // system rejects two positions, and monoklin and orthorhombisch need exactly three.
    if (cubic) {
        if (count < 2 || (positions[1].text != "3" && positions[1].text != "-3"))
            return false;
    } else if (lattice == 'R') {
        if (count > 2)
            return false;
    } else if (count == 2) {
        return false;
    } else if ((system == "monoklin" || system == "orthorhombisch") && count != 3) {
        return false;
    }
    for (std::size_t i = 1; i < count; ++i) {
        const std::string& text = positions[i].text;
        if (cubic && i == 1)
            continue;
        // Only the axis before the slash is checked; a plane letter after it is always allowed.
        const std::string axis = text.substr(0, text.find('/'));
        const bool allowed = IsPlaneLetter(text[0]) || axis == "2" || (axis == "1" && ones) ||
                             (axis == "21" && !trigonal && !hexagonal);
        if (!allowed)
            return false;
    }
    return true;
}

std::string SpokenPosition(const std::string& position)
{
    std::string spoken;
    for (std::size_t i = 0; i < position.size(); ++i) {
        const char c = position[i];
        // "-" becomes "minus " and "/" becomes " über ", and plane letters are lower-cased, so
        // "21/C" is spoken "21 über c".
        if (c == '-')
            spoken += "minus ";
        else if (c == '/')
            spoken += " über ";
        else if (IsPlaneLetter(c))
            spoken += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else
            spoken += c;
    }
    return spoken;
}

// Settings that the group list marks behind the symbol.
struct Setting {
    char mark;
    const char* spoken;
};
constexpr Setting kSettings[] = {{'Z', "Ursprung 2"}, {'H', "hexagonale Achsen"}};

}  // namespace

std::string SpokenNumber(std::string_view text)
{
    std::string spoken(Trimmed(text));
    // A point between two digits becomes the German decimal comma: " 1.54 " gives "1,54", while
    // "1." stays as it is.
    for (std::size_t i = 1; i + 1 < spoken.size(); ++i)
        if (spoken[i] == '.' && IsDigit(spoken[i - 1]) && IsDigit(spoken[i + 1]))
            spoken[i] = ',';
    return spoken;
}

std::string SpokenValue(std::string_view name, std::string_view value, std::string_view unit)
{
    std::string spoken(name);
    const std::string number = SpokenNumber(value);
    // An empty value leaves only the name, with no unit.
    if (number.empty())
        return spoken;
    spoken += ' ' + number;
    if (!unit.empty())
        spoken += ' ' + std::string(unit);
    return spoken;
}

std::string SpokenQuantity(std::string_view name, std::string_view unit)
{
    std::string spoken(name);
    if (!unit.empty())
        spoken += " in " + std::string(unit);
    return spoken;
}

std::optional<std::vector<std::string>> SymbolPositions(std::string_view symbol, std::string_view crystalSystem)
{
    symbol = Trimmed(symbol);
    // With fewer than two signs there is no position to split.
    if (symbol.size() < 2)
        return std::nullopt;
    for (const Setting& setting : kSettings)
        if (symbol.back() == setting.mark)
            symbol.remove_suffix(1);
    std::vector<Token> so_far;
    std::vector<std::vector<Token>> readings;
    // symbol[0] is the lattice letter and the rest is split. For "P121/C1" in monoklin, the only
    // three-position reading is "1", "21/C", "1", which is spoken "P 1 21 über c 1".
    Readings(symbol.substr(1), 0, so_far, readings);
    std::optional<std::vector<std::string>> found;
    for (const auto& reading : readings) {
        if (!Fits(reading, symbol[0], crystalSystem))
            continue;
        // A second reading that fits makes the symbol ambiguous, and the caller then spells it
        // out.
        if (found)
            return std::nullopt;
        found.emplace();
        for (const Token& token : reading)
            found->push_back(token.text);
    }
    return found;
}

std::string SpokenGroupSymbol(std::string_view symbol, std::string_view crystalSystem)
{
    symbol = Trimmed(symbol);
    if (symbol.empty())
        return {};
    std::string spoken(1, symbol[0]);
    if (const auto positions = SymbolPositions(symbol, crystalSystem)) {
        for (const std::string& position : *positions)
            spoken += ' ' + SpokenPosition(position);
        for (const Setting& setting : kSettings)
            if (symbol.size() > 1 && symbol.back() == setting.mark)
                spoken += std::string(", ") + setting.spoken;
        return spoken;
    }
    // A symbol of no known shape is spelled out sign by sign.
    for (char c : symbol.substr(1))
        spoken += std::string(" ") + c;
    return spoken;
}

std::string SpokenGroupItem(std::string_view item)
{
    std::istringstream words{std::string(item)};
    std::string system, number, symbol;
    // Three whitespace-separated words; any that are missing stay empty.
    words >> system >> number >> symbol;
    std::string spoken = system;
    if (!number.empty()) {
        // A group in its second setting is numbered 100 × number + 2; the
        // symbol itself says which setting it is.
        bool digits = number.size() <= 5;
        for (char c : number)
            digits = digits && IsDigit(c);
        if (digits && std::stoi(number) > kLastGroupNumber)
            number = std::to_string(std::stoi(number) / 100);
        spoken += ", Nummer " + number;
    }
    if (!symbol.empty())
        spoken += ", " + SpokenGroupSymbol(symbol, system);
    return spoken;
}

std::string SpokenPictureDescription(bool exercise, std::string_view layers, int structureNumber,
                                     std::string_view groupItem)
{
    // An exercise hides the structure number and the space group.
    std::string spoken = std::string(exercise ? "Aufgabe" : "Lösung") + ": Ebenen " + std::string(layers);
    if (exercise)
        return spoken + ", Raumgruppe verborgen";
    return spoken + ", Struktur Nummer " + std::to_string(structureNumber) + ", " + SpokenGroupItem(groupItem);
}

}  // namespace beugungsbilder
