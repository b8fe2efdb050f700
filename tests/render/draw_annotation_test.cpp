// The text block above the patterns and the credit line: the texts on their
// own, then where DrawAnnotation puts them.
#include "render/draw_annotation.hpp"

#include "picture_probe.hpp"
#include "render/fonts.hpp"
#include "render/layout_panels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

struct Line {
    std::string text;
    int fromTop;  // lines above the first one
};

// The given lines in Arial 14 × RF points at column 20 × RF, the first one's
// cell top at row firstTop and each further one a cell height higher.
QImage BlockOf(std::int32_t factor, int firstTop, const std::vector<Line>& lines)
{
    Canvas expected;
    expected.setSize(800 * factor, 500 * factor);
    expected.setBrushClear();
    expected.setFontName(kSansFontName);
    expected.setFontSize(14 * factor);
    const int lineHeight = expected.textHeight("Z");
    for (const Line& line : lines)
        expected.textOut(20 * factor, firstTop - line.fromTop * lineHeight, line.text);
    return expected.image();
}

TEST(DrawAnnotation, SolutionBlockHoldsFiveLinesGrowingUpward)
{
    const std::string freeText = "Übung 3: Beugung am Einkristall";
    for (const std::int32_t factor : {1, 2}) {
        SCOPED_TRACE("RF " + std::to_string(factor));
        const AnnotatedPicture picture(factor, false, freeText);
        const int firstTop = 102 * factor;  // Offset 398 × RF
        const QImage expected =
            BlockOf(factor, firstTop,
                    {{"a*=0.08386, b* =0.06448, c*=0.05591    Alpha*= 90.0°, Beta*= 70.0°, Gamma*= 90.0°", 0},
                     {"a = 900.0pm, b = 900.0pm, c = 900.0pm  Alpha = 90.0°, Beta = 90.0°, Gamma = 90.0°", 1},
                     {"monoklin         Struktur Nr. 1", 2},
                     {"Raumgruppe   302 P121    ", 3},
                     {freeText, 4}});
        // Everything above the circles is the block, exactly.
        EXPECT_EQ(FirstDifference(picture.image(), expected, QRect(0, 0, 800 * factor, 142 * factor)),
                  QPoint(-1, -1));
        const QRect firstLine = InkBounds(picture.image(), QRect(0, firstTop, 800 * factor, 142 * factor - firstTop));
        EXPECT_GE(firstLine.top(), firstTop);
        EXPECT_LT(firstLine.top(), firstTop + 8 * factor);
    }
}

TEST(DrawAnnotation, ExerciseBlockHoldsOnlyTheFreeTextOneLineUp)
{
    for (const std::int32_t factor : {1, 2}) {
        SCOPED_TRACE("RF " + std::to_string(factor));
        const AnnotatedPicture picture(factor, true, "Welches Gitter?");
        const QImage expected = BlockOf(factor, 102 * factor, {{"Welches Gitter?", 1}});
        EXPECT_EQ(FirstDifference(picture.image(), expected, QRect(0, 0, 800 * factor, 142 * factor)),
                  QPoint(-1, -1));
        EXPECT_GT(InkCount(picture.image(), QRect(0, 0, 800 * factor, 142 * factor)), 0);

        const AnnotatedPicture empty(factor, true, "");
        EXPECT_EQ(InkCount(empty.image(), QRect(0, 0, 800 * factor, 142 * factor)), 0);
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

// Ink pixels as (column, row), in reading order.
using Ink = std::vector<std::pair<int, int>>;

// The ink of a text drawn alone on a blank picture with a cell's room on every
// side, moved to where its cell's top-left corner would be `cell`. Nothing of
// it is cut off, so a glyph that a picture's edge cuts shows up here as ink
// beyond that edge.
Ink InkOfTextAlone(const std::string& face, int points, const std::string& text, QPoint cell)
{
    Canvas alone;
    alone.setFontName(face);
    alone.setFontSize(points);
    const int room = alone.textHeight(text);
    alone.setSize(alone.textWidth(text) + 2 * room, 3 * room);
    alone.setBrushClear();
    alone.textOut(room, room, text);
    Ink ink;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (IsInk(alone.image(), x, y))
                ink.emplace_back(cell.x() - room + x, cell.y() - room + y);
    return ink;
}

Ink InkOfPicture(const QImage& image, const QRect& region)
{
    Ink ink;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (IsInk(image, x, y))
                ink.emplace_back(x, y);
    return ink;
}

int LowestRow(const Ink& ink)
{
    return ink.empty() ? -1 : ink.back().second;
}

// The credit string's descenders ("Beugungsbilder" has three g's) reach below
// the Arial baseline; the line is placed by the Symbol cell, so only a Symbol
// cell at least as tall as Arial's keeps them on the picture.
TEST(DrawAnnotation, CreditStringIsWholeAndTheSignsCellEndsOnTheBottomEdge)
{
    const std::string sign = "©", credit = " Beugungsbilder ";
    for (const std::int32_t factor : {1, 2})
        for (const bool exercise : {true, false}) {
            SCOPED_TRACE("RF " + std::to_string(factor) + (exercise ? " Aufgabe" : " Lösung"));
            const AnnotatedPicture picture(factor, exercise, "Beugung");
            const int width = 800 * factor, height = 500 * factor, points = 9 * factor;

            Canvas metrics;
            metrics.setFontSize(points);
            metrics.setFontName(kSymbolFontName);
            const int signWidth = metrics.textWidth(sign);
            const int signCell = metrics.textHeight(sign);
            metrics.setFontName(kSansFontName);
            const int textWidth = metrics.textWidth(credit);
            const int top = height - signCell;

            const Ink text = InkOfTextAlone(kSansFontName, points, credit, QPoint(width - textWidth, top));
            ASSERT_FALSE(text.empty());
            EXPECT_LT(LowestRow(text), height) << "the credit string's lowest ink falls below the picture";
            EXPECT_EQ(InkOfPicture(picture.image(), QRect(width - textWidth, top - signCell, textWidth, 2 * signCell)),
                      text);

            // The sign right before the string, its cell's bottom row the
            // picture's last.
            const Ink signInk =
                InkOfTextAlone(kSymbolFontName, points, sign, QPoint(width - textWidth - signWidth, top));
            ASSERT_FALSE(signInk.empty());
            EXPECT_LT(LowestRow(signInk), height);
            EXPECT_EQ(InkOfPicture(picture.image(),
                                   QRect(width - textWidth - signWidth, top - signCell, signWidth, 2 * signCell)),
                      signInk);
        }
}

}  // namespace

}  // namespace beugungsbilder
