// The words a German voice is given for the window's numbers and groups.
#include "app/spoken_forms.hpp"
#include "catalogue/group_list.hpp"
#include "catalogue/space_group_table.hpp"

#include <gtest/gtest.h>

#include <set>

namespace beugungsbilder {
namespace {

TEST(SpokenForms, NumbersTakeTheDecimalCommaAndLoseTheirBlanks)
{
    // Each case pairs a number as a field shows it with the words said for it. The later cases
    // expect text that is not a plain decimal to keep its points and lose only its blanks, e.g.
    // "1." and ".5".
    const struct {
        const char* shown;
        const char* spoken;
    } cases[] = {
        {"0.4", "0,4"},         {"  70.926", "70,926"}, {" 90.0", "90,0"},   {"110.0", "110,0"},
        {"1100", "1100"},       {"0.08386", "0,08386"}, {"-1.5", "-1,5"},    {"", ""},
        // Not a number: only the blanks go; a point not between digits stays.
        {" abc ", "abc"},       {"1.", "1."},           {".5", ".5"},        {"1e20", "1e20"},
    };
    // The shown text is printed in quotes with a failure, so leading blanks in it can be seen.
    for (const auto& c : cases)
        EXPECT_EQ(SpokenNumber(c.shown), c.spoken) << '"' << c.shown << '"';
}

TEST(SpokenForms, ValuesAreSaidWithNameAndUnit)
{
    // The spoken value is the name, then the spoken number, then the unit; the last three checks
    // expect an empty unit, or a value that is empty or all blanks, to drop out with no stray
    // space.
    EXPECT_EQ(SpokenValue("Beta", "110.0", "Grad"), "Beta 110,0 Grad");
    EXPECT_EQ(SpokenValue("b", "1100", "Pikometer"), "b 1100 Pikometer");
    EXPECT_EQ(SpokenValue("c Stern", " 0.05591", ""), "c Stern 0,05591");
    EXPECT_EQ(SpokenValue("a Stern", "", ""), "a Stern");
    EXPECT_EQ(SpokenValue("Alpha", "  ", "Grad"), "Alpha");
}

TEST(SpokenForms, GroupSymbolsAreReadSymbolBySymbol)
{
    // Each item holds the system, a number and, from column 20, the symbol. A trailing 02 is not
    // said as part of the number (302 becomes Nummer 3, 22702 becomes Nummer 227). Screw axes such
    // as 21 or 63 stay one word, "/" becomes "über" and "-" becomes "minus". A final Z adds
    // "Ursprung 2", and a final H adds "hexagonale Achsen".
    const struct {
        const char* item;
        const char* spoken;
    } cases[] = {
        {"monoklin        302 P121    ", "monoklin, Nummer 3, P 1 2 1"},
        {"monoklin        402 P1211   ", "monoklin, Nummer 4, P 1 21 1"},
        {"monoklin       1402 P121/C1 ", "monoklin, Nummer 14, P 1 21 über c 1"},
        {"orthorhombisch   19 P212121 ", "orthorhombisch, Nummer 19, P 21 21 21"},
        {"orthorhombisch 4802 PNNNZ   ", "orthorhombisch, Nummer 48, P n n n, Ursprung 2"},
        {"tetragonal       90 P4212   ", "tetragonal, Nummer 90, P 4 21 2"},
        {"tetragonal       94 P42212  ", "tetragonal, Nummer 94, P 42 21 2"},
        {"tetragonal      113 P-421M  ", "tetragonal, Nummer 113, P minus 4 21 m"},
        {"tetragonal    14102 I41/AMDZ", "tetragonal, Nummer 141, I 41 über a m d, Ursprung 2"},
        {"trigonal        144 P31     ", "trigonal, Nummer 144, P 31"},
        {"trigonal        149 P312    ", "trigonal, Nummer 149, P 3 1 2"},
        {"trigonal        153 P3212   ", "trigonal, Nummer 153, P 32 1 2"},
        {"trigonal      15502 R32H    ", "trigonal, Nummer 155, R 3 2, hexagonale Achsen"},
        {"trigonal        162 P-31M   ", "trigonal, Nummer 162, P minus 3 1 m"},
        {"hexagonal       182 P6322   ", "hexagonal, Nummer 182, P 63 2 2"},
        {"hexagonal       194 P63/MMC ", "hexagonal, Nummer 194, P 63 über m m c"},
        {"kubisch         198 P213    ", "kubisch, Nummer 198, P 21 3"},
        {"kubisch         213 P4132   ", "kubisch, Nummer 213, P 41 3 2"},
        {"kubisch       22702 FD-3MZ  ", "kubisch, Nummer 227, F d minus 3 m, Ursprung 2"},
        // A symbol of no known shape is spelled out.
        {"kubisch         229 P77     ", "kubisch, Nummer 229, P 7 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenGroupItem(c.item), c.spoken) << c.item;
}

TEST(SpokenForms, PictureSaysWhatItShows)
{
    // The first argument true gives "Aufgabe" and hides both the group and the structure number 7;
    // false gives "Lösung", the structure number and the spoken group item.
    EXPECT_EQ(SpokenPictureDescription(true, "hk0, h0L, 0kL", 7, "monoklin        402 P1211   "),
              "Aufgabe: Ebenen hk0, h0L, 0kL, Raumgruppe verborgen");
    EXPECT_EQ(SpokenPictureDescription(false, "hk1, h1L, 1kL", 1000, "monoklin        402 P1211   "),
              "Lösung: Ebenen hk1, h1L, 1kL, Struktur Nummer 1000, monoklin, Nummer 4, P 1 21 1");
}

// Every symbol of the built-in list has exactly one reading that its
// crystal system allows, and no two groups sound alike.
TEST(SpokenForms, EveryBuiltInGroupHasOneReading)
{
    const GroupList list = MakeGroupList(SpaceGroupTable());
    // The loop below is only meaningful if the table yields all 228 items.
    ASSERT_EQ(list.items.size(), 228u);
    std::set<std::string> heard;
    for (const std::string& item : list.items) {
        // The system runs up to the first blank; the symbol starts at index 20, after the padded
        // system and number fields.
        const std::string system = item.substr(0, item.find(' '));
        const std::string symbol = item.substr(20);
        EXPECT_TRUE(SymbolPositions(symbol, system).has_value()) << item;
        // insert reports false for a repeat, so any two groups whose spoken symbols match fail
        // here.
        EXPECT_TRUE(heard.insert(SpokenGroupSymbol(symbol, system)).second) << item;
    }
}

}  // namespace
}  // namespace beugungsbilder
