// BuildGroupList on small tables: which lines make items, how items are laid
// out, and the 301-slot bound of GroupLine.

#include "tests/support/expected_texts.hpp"
#include "catalogue/group_list.hpp"
#include "core/run_errors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beugungsbilder {

namespace {

// Column header of an entry; with kIdentity, an identity operator numbered 1, it fills out entries
// whose operators these tests do not inspect.
const std::string kColumnHeader = " Nr ---------X---------  ---------Y---------  ---------Z---------";
const std::string kIdentity = "  1  0.000 1.0 0.0 0.0    0.000 0.0 1.0 0.0    0.000 0.0 0.0 1.0";

// Collects every item passed to the callback, in order, next to the groupLine table the build
// fills.
struct Built {
    std::vector<std::string> items;
    GroupLineTable groupLine{};
};

Built Build(const LineStore& table)
{
    Built built;
    // Slots the build writes get a line index; slots it leaves alone keep -7.
    built.groupLine.fill(-7);
    // Item k goes to the callback and slot k of groupLine gets the index of the table line that
    // made it.
    BuildGroupList(table, [&](const std::string& item) { built.items.push_back(item); }, built.groupLine);
    return built;
}

}  // namespace

TEST(BuildGroupList, OnlyEntryHeadersMakeItems)
{
    // Only unprefixed " Symmetries:" lines make items. The ";" copy, the SGSET note and the ">"
    // markers do not, and each item takes its name from the latest "System" line.
    const LineStore table = {
        "System triklin",                                           // 0
        "; Symmetries: (Spg No     1  P1      )",                   // 1
        "; Nr ---------X---------  ---------Y---------  ---------Z---------",
        ";  1  0.000 1.0 0.0 0.0    0.000 0.0 1.0 0.0    0.000 0.0 0.0 1.0",
        "System monoklin",                                          // 4
        "SGSET0044 - *** Herm.-Maug. symbol P 2   3",
        "            *** not unique (setting) ***",
        "            *** Trying spg.   302 ***",
        " Symmetries: (Spg No   302  P121    )",                    // 8
        kColumnHeader,
        kIdentity,
        "; a comment between entries",
        ">rg 229",
        ">os",
        "System kubisch ",                                          // 14
        " Symmetries: (Spg No   229  IM-3M   )",                    // 15
        kColumnHeader,
        kIdentity,
        ">end",
    };
    const Built built = Build(table);
    // An item is the name padded to 14 characters, the 5-character number field, a space and the
    // 8-character symbol. So "monoklin" gets six spaces, then "  302", " " and "P121    ".
    EXPECT_EQ(built.items, (std::vector<std::string>{"monoklin        302 P121    ", "kubisch         229 IM-3M   "}));
    // Slots 0 and 1 hold the indices of the two Symmetries lines, 8 and 15.
    EXPECT_EQ(built.groupLine[0], 8);
    EXPECT_EQ(built.groupLine[1], 15);
}

TEST(BuildGroupList, MatchesExactlyAndTakesFieldsByColumn)
{
    struct Case {
        const char* what;
        LineStore table;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"comparisons are case-sensitive",
         {"System monoklin", "system kubisch", " symmetries: (Spg No   302  P121    )",
          " Symmetries: (Spg No   402  P1211   )"},
         {"monoklin        402 P1211   "}},
        {"a line shorter than the mark matches nothing",
         {"System monoklin", "Syste", " Symmetrie", " Symmetries: (Spg No   402  P1211   )"},
         {"monoklin        402 P1211   "}},
        {"a bare System line empties the name",
         {"System monoklin", "System", " Symmetries: (Spg No   402  P1211   )"},
         {"                402 P1211   "}},
        {"the name is at most 22 characters and the item is not cut",
         {"System abcdefghijklmnopqrstuvwxyz", " Symmetries: (Spg No 12502  P4/NBMZ )"},
         {"abcdefghijklmnopqrstuv12502 P4/NBMZ "}},
        {"a header that ends early gives short fields",
         {"System trigonal", " Symmetries: (Spg No   14", " Symmetries: (Spg No   146  R3"},
         {"trigonal         14         ", "trigonal        146 R3      "}},
        {"only columns 29-36 make the symbol",
         {"System kubisch ", " Symmetries: (Spg No 22802  FD-3CZXYZ)"},
         {"kubisch       22802 FD-3CZXY"}},
        {"a header before any System line has an empty name",
         {" Symmetries: (Spg No    16  P222    )"},
         {"                 16 P222    "}},
    };
    // Each case builds its own table, so no name carries over from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Build(c.table).items, c.items);
    }
}

TEST(BuildGroupList, ThreeHundredAndOneEntriesFitAndTheNextIsARangeError)
{
    const std::string header = " Symmetries: (Spg No   302  P121    )";

    // 301 copies of one header with no System line. Every item has an empty name, and slot k holds
    // line k.
    const Built full = Build(LineStore(301, header));
    EXPECT_EQ(full.items.size(), 301u);
    EXPECT_EQ(full.groupLine[300], 300);

    // Built by hand rather than through Build, so the items gathered before the throw can still be
    // counted.
    Built built;
    std::string message;
    try {
        BuildGroupList(LineStore(302, header), [&](const std::string& item) { built.items.push_back(item); },
                       built.groupLine);
    } catch (const RunTimeError& error) {
        message = error.what();
    }
    // The bound is reported as a RunTimeError carrying the range-check text.
    EXPECT_EQ(message, expected_text::kRangeCheck);
    // The 302nd item is already in the list when the bound stops the build.
    EXPECT_EQ(built.items.size(), 302u);
    // Slot 300 keeps the value written before the 302nd header hit the bound.
    EXPECT_EQ(built.groupLine[300], 300);
}

}  // namespace beugungsbilder
