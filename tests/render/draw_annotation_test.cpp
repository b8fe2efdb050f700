// The text block above the patterns and the credit line: the texts on their
// own, then where DrawAnnotation puts them.
#include "render/draw_annotation.hpp"

#include "picture_probe.hpp"
#include "render/fonts.hpp"
#include "render/layout_panels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beugungsbilder {

namespace {

const LatticeParameters kCubeCell{900, 900, 900, 90, 90, 90};
const LatticeParameters kDefaultCell{900, 1100, 1350, 90, 110, 90};
const ReciprocalParameters kDefaultReciprocal{0.08386f, 0.06448f, 0.05591f, 90, 70, 90};
const std::string kFirstItem = "monoklin        302 P121    ";

TEST(AnnotationText, DirectCell)
{
    struct Case {
        LatticeParameters cell;
        const char* line;
    };
    const std::vector<Case> cases = {
        {kCubeCell, "a = 900.0pm, b = 900.0pm, c = 900.0pm  Alpha = 90.0°, Beta = 90.0°, Gamma = 90.0°"},
        {kDefaultCell, "a = 900.0pm, b =1100.0pm, c =1350.0pm  Alpha = 90.0°, Beta =110.0°, Gamma = 90.0°"},
        // Fields widen rather than cut; small values pad; rounding to one decimal.
        {{12345.67f, 5.04f, -3.5f, 120, 7.96f, 100.06f},
         "a =12345.7pm, b =   5.0pm, c =  -3.5pm  Alpha =120.0°, Beta =  8.0°, Gamma =100.1°"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectCellLine(c.cell), c.line);
}

TEST(AnnotationText, ReciprocalCell)
{
    struct Case {
        ReciprocalParameters cell;
        const char* line;
    };
    const std::vector<Case> cases = {
        {kDefaultReciprocal, "a*=0.08386, b* =0.06448, c*=0.05591    Alpha*= 90.0°, Beta*= 70.0°, Gamma*= 90.0°"},
        {{12.5f, 0.000004f, 1.0f, 120, 5.04f, 100.06f},
         "a*=12.50000, b* =0.00000, c*=1.00000    Alpha*=120.0°, Beta*=  5.0°, Gamma*=100.1°"},
        {{0.123456f, 0.000016f, 0.999996f, 60, 60, 60},
         "a*=0.12346, b* =0.00002, c*=1.00000    Alpha*= 60.0°, Beta*= 60.0°, Gamma*= 60.0°"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReciprocalCellLine(c.cell), c.line);
}

TEST(AnnotationText, SystemAndSpaceGroupFromTheItemsColumns)
{
    struct Case {
        std::string item;
        std::int32_t structure;
        const char* system;
        const char* group;
    };
    const std::vector<Case> cases = {
        {kFirstItem, 1, "monoklin         Struktur Nr. 1", "Raumgruppe   302 P121    "},
        {"orthorhombisch   62 PNMA    ", -7, "orthorhombisch   Struktur Nr. -7", "Raumgruppe    62 PNMA    "},
        {"kubisch       22702 FD-3MZ  ", 1000, "kubisch          Struktur Nr. 1000", "Raumgruppe 22702 FD-3MZ  "},
        // Shorter and longer items: as many characters as there are, and no
        // more than sixteen for the group.
        {"trigonal", 3, "trigonal   Struktur Nr. 3", "Raumgruppe "},
        {"hexagonal       191 P6/MMM  xyzuvw", 2, "hexagonal        Struktur Nr. 2", "Raumgruppe   191 P6/MMM  xy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLine(c.item, c.structure), c.system) << c.item;
        EXPECT_EQ(SpaceGroupLine(c.item), c.group) << c.item;
    }
}

// A picture as DrawAxes leaves it: circles drawn, brush clear.
struct AnnotatedPicture {
    RunSettings settings;
    PanelLayout layout;
    Canvas canvas;

    AnnotatedPicture(std::int32_t factor, bool exercise, const std::string& freeText)
    {
        settings = SettingsAt(factor);
        settings.ExerciseMode = exercise;
        settings.StructureNumber = 1;
        canvas.setSize(settings.PictureWidth, settings.PictureHeight);
        LayoutPanels(settings, layout, canvas);
        canvas.setBrushClear();
        canvas.setFontName(kScriptFontName);
        DrawAnnotation(settings, kDefaultReciprocal, kCubeCell, layout, kFirstItem, freeText, canvas);
    }
    const QImage& image() const { return canvas.image(); }
};

// One line of the text block: its cell's rows and the ink read off the
// pictures within them, each line checked by eye to read as its text (the
// number of ink pixels tells texts apart where the bounds agree).
struct LineInk {
    const char* text;
    int cellTop;
    QRect bounds;
    int count;
};

QRect Span(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Each line's ink lies within its cell and is the line's; nothing else is
// above the circles (row 142 × RF). A cell is Arial 14 × RF points high at
// 96 dpi: 18.67 pixels to the em, ascent 0.905 and descent 0.212 of it
// rounded each, 17 + 4 = 21 pixels (34 + 8 = 42 at RF 2). The first line's
// cell top is 500 − 398 = 102 (Offset: the circles' centre 500 / 2.1 =
// 238.1 plus their radius 0.4 × 800 × 0.9 / (6 × 0.4) = 120, rounded to 358,
// plus 40), each further line a cell higher.
void ExpectBlock(const QImage& image, std::int32_t factor, int cellHeight, const std::vector<LineInk>& lines)
{
    int total = 0;
    for (const LineInk& line : lines) {
        SCOPED_TRACE(line.text);
        const QRect cell(0, line.cellTop, 800 * factor, cellHeight);
        EXPECT_EQ(Describe(InkBounds(image, cell)), Describe(line.bounds));
        EXPECT_EQ(InkCount(image, cell), line.count);
        total += line.count;
    }
    EXPECT_EQ(InkCount(image, QRect(0, 0, 800 * factor, 142 * factor)), total) << "ink outside the lines' cells";
}

TEST(DrawAnnotation, SolutionBlockHoldsFiveLinesGrowingUpward)
{
    const std::string freeText = "Übung 3: Beugung am Einkristall";
    {
        SCOPED_TRACE("RF 1");
        const AnnotatedPicture picture(1, false, freeText);
        ExpectBlock(picture.image(), 1, 21,
                    {{"reciprocal cell", 102, Span(21, 105, 737, 122), 2495},
                     {"direct cell", 81, Span(21, 84, 740, 101), 2488},
                     {"monoklin         Struktur Nr. 1", 60, Span(21, 63, 254, 76), 751},
                     {"Raumgruppe   302 P121    ", 39, Span(22, 43, 225, 59), 803},
                     {"Übung 3: Beugung am Einkristall", 18, Span(22, 19, 294, 38), 1171}});
    }
    {
        SCOPED_TRACE("RF 2");
        const AnnotatedPicture picture(2, false, freeText);
        ExpectBlock(picture.image(), 2, 42,
                    {{"reciprocal cell", 204, Span(42, 211, 1439, 245), 9231},
                     {"direct cell", 162, Span(42, 169, 1445, 203), 9187},
                     {"monoklin         Struktur Nr. 1", 120, Span(43, 127, 496, 153), 2587},
                     {"Raumgruppe   302 P121    ", 78, Span(43, 87, 439, 119), 2894},
                     {"Übung 3: Beugung am Einkristall", 36, Span(43, 39, 574, 77), 4073 + 18}});
    }
}

TEST(DrawAnnotation, ExerciseBlockHoldsOnlyTheFreeTextOneLineUp)
{
    struct Case {
        std::int32_t factor;
        int cellHeight;
        LineInk line;
    };
    const Case cases[] = {
        {1, 21, {"Welches Gitter?", 81, Span(21, 84, 153, 97), 552}},
        {2, 42, {"Welches Gitter?", 162, Span(41, 169, 300, 195), 2007}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("RF " + std::to_string(c.factor));
        const AnnotatedPicture picture(c.factor, true, c.line.text);
        ExpectBlock(picture.image(), c.factor, c.cellHeight, {c.line});

        const AnnotatedPicture empty(c.factor, true, "");
        EXPECT_EQ(InkCount(empty.image(), QRect(0, 0, 800 * c.factor, 142 * c.factor)), 0);
    }
}

// The credit's ink, read off the pictures and checked by eye: "©" in the
// symbol face, then " Beugungsbilder " in Arial at 9 points per RF, the line
// ending at the right edge (the closing blank leaves a gap) and resting on the
// bottom edge.
TEST(DrawAnnotation, CreditSitsFlushInTheBottomRightCorner)
{
    struct Case {
        std::int32_t factor;
        QRect ink;       // of the whole credit
        QRect sign;      // of "©" alone
        QPoint pen;      // where the text leaves the pen
    };
    const Case cases[] = {
        {1, QRect(QPoint(701, 488), QPoint(795, 498)), QRect(QPoint(701, 488), QPoint(709, 496)), QPoint(800, 486)},
        {2, QRect(QPoint(1402, 978), QPoint(1592, 999)), QRect(QPoint(1402, 978), QPoint(1418, 994)),
         QPoint(1600, 973)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("RF " + std::to_string(c.factor));
        const AnnotatedPicture picture(c.factor, true, "");
        const int width = 800 * c.factor, height = 500 * c.factor;
        const QRect corner(width - 200 * c.factor, height - 40 * c.factor, 200 * c.factor, 40 * c.factor);
        const QRect ink = InkBounds(picture.image(), corner);
        EXPECT_EQ(Describe(ink), Describe(c.ink));
        // The sign stands apart from the text by the opening blank: the ten
        // columns (per RF) from the first ink hold it alone.
        const QRect signRegion(ink.left(), corner.top(), 10 * c.factor, corner.height());
        EXPECT_EQ(Describe(InkBounds(picture.image(), signRegion)), Describe(c.sign));

        EXPECT_EQ(picture.canvas.penPosition(), c.pen);
        EXPECT_EQ(picture.canvas.fontName(), kSansFontName);
        EXPECT_EQ(picture.canvas.fontSize(), 9 * c.factor);
        EXPECT_TRUE(picture.canvas.brushClear());
        EXPECT_EQ(picture.canvas.penColor(), QColor(Qt::black));
        EXPECT_EQ(picture.canvas.penWidth(), 1);
    }
}

// The credit string's descenders ("Beugungsbilder" has three g's) reach below
// the Arial baseline; the line is placed by the Symbol cell, so only a Symbol
// cell at least as tall as Arial's keeps them on the picture. The ink of the
// sign and of the string, read off the pictures where each was checked by eye
// to be whole, the g's closed below: at RF 1 they end a row above the bottom
// edge, at RF 2 on it. A cut descender loses ink.
TEST(DrawAnnotation, CreditStringIsWholeAndTheSignsCellEndsOnTheBottomEdge)
{
    struct Case {
        std::int32_t factor;
        QRect sign;
        int signCount;
        QRect text;
        int textCount;
    };
    const Case cases[] = {
        {1, Span(701, 488, 709, 496), 35, Span(714, 488, 795, 498), 238},
        {2, Span(1402, 978, 1418, 994), 78, Span(1428, 978, 1592, 999), 977},
    };
    for (const Case& c : cases)
        for (const bool exercise : {true, false}) {
            SCOPED_TRACE("RF " + std::to_string(c.factor) + (exercise ? " Aufgabe" : " Lösung"));
            const AnnotatedPicture picture(c.factor, exercise, "Beugung");
            const QImage& image = picture.image();
            const int width = 800 * c.factor, height = 500 * c.factor;
            // The sign's columns, then the rest of the bottom rows to the edge.
            const int rows = 40 * c.factor, top = height - rows;
            const QRect signColumns(c.sign.left(), top, c.sign.width(), rows);
            const QRect textColumns(c.sign.right() + 1, top, width - c.sign.right() - 1, rows);
            EXPECT_EQ(Describe(InkBounds(image, signColumns)), Describe(c.sign));
            EXPECT_EQ(InkCount(image, signColumns), c.signCount);
            EXPECT_EQ(Describe(InkBounds(image, textColumns)), Describe(c.text));
            EXPECT_EQ(InkCount(image, textColumns), c.textCount);
            // Nothing else in the corner: no ink left of the sign.
            EXPECT_EQ(InkCount(image, QRect(width - 200 * c.factor, top, 200 * c.factor, rows)),
                      c.signCount + c.textCount);
        }
}

}  // namespace

}  // namespace beugungsbilder
