/*
 * Draws the annotation's text lines, the free text and the credit line onto the canvas. The font
 * is Arial at 14 × RF points, and one "Z" height is the step between lines. Each line's top is
 * PictureHeight less a running offset, so every later line lands one step higher. The credit line
 * is drawn last at 9 × RF points. It relies on the Canvas keeping the font size when the name
 * changes, and on textOut leaving the pen where the drawn text ends.
 */
#include "render/draw_annotation.hpp"

#include "catalogue/group_list.hpp"
#include "core/checked_arithmetic.hpp"
#include "core/number_format.hpp"
#include "render/fonts.hpp"
#include "render/picture_geometry.hpp"

#include <cstddef>

namespace beugungsbilder {

namespace {

}  // namespace

std::string ReciprocalCellLine(const ReciprocalParameters& r)
{
    return "a*=" + FormatReciprocalLength(r.AStar) + ", b* =" + FormatReciprocalLength(r.BStar) +
           ", c*=" + FormatReciprocalLength(r.CStar) + "    Alpha*=" + FormatReciprocalAngle(r.AlphaStar) +
           "°, Beta*=" + FormatReciprocalAngle(r.BetaStar) + "°, Gamma*=" + FormatReciprocalAngle(r.GammaStar) + "°";
}

std::string DirectCellLine(const LatticeParameters& l)
{
    return "a =" + FormatFixed(l.A, 6, 1) + "pm, b =" + FormatFixed(l.B, 6, 1) + "pm, c =" + FormatFixed(l.C, 6, 1) +
           "pm  Alpha =" + FormatFixed(l.Alpha, 5, 1) + "°, Beta =" + FormatFixed(l.Beta, 5, 1) + "°, Gamma =" +
           FormatFixed(l.Gamma, 5, 1) + "°";
}

std::string SystemLine(const std::string& groupItem, std::int32_t structureNumber)
{
    return ItemColumnsText(groupItem, kItemSystemName) + "   Struktur Nr. " + std::to_string(structureNumber);
}

std::string SpaceGroupLine(const std::string& groupItem)
{
    return "Raumgruppe " + ItemColumnsText(groupItem, kItemNumberAndSymbol);
}

void DrawAnnotation(const RunSettings& settings, const ReciprocalParameters& reciprocal,
                    const LatticeParameters& lattice, const PanelLayout& layout, const std::string& groupItem,
                    const std::string& freeText, Canvas& canvas)
{
    const std::int32_t factor = settings.ResolutionFactor;
    canvas.setFontName(kSansFontName);
    canvas.setFontSize(CheckedMultiply(14, factor));
    // Measured after the size is set, so the step grows with RF just as the text does.
    const std::int32_t lineHeight = canvas.textHeight("Z");
    const std::int32_t x = CheckedMultiply(20, factor);
    // Offset counts from the bottom edge up to the top of the next line, so
    // the block grows upward from 40 × RF pixels above the limit circles.
    const float radius = LimitRadius(settings, layout);
    // For example, with RF 1, Centre1Y 300 and a radius of 250.4, the offset is round(550.4) + 40
    // = 590, so on an 800-pixel picture the first line's top is row 210.
    std::int32_t offset = CheckedAdd(RoundToInt32(static_cast<long double>(layout.Centre1Y) + radius),
                                     CheckedMultiply(40, factor));
    auto line = [&](const std::string& text) {
        canvas.textOut(x, CheckedSubtract(settings.PictureHeight, offset), text);
    };

    if (!settings.ExerciseMode) {
        line(ReciprocalCellLine(reciprocal));
        offset = CheckedAdd(offset, lineHeight);
        line(DirectCellLine(lattice));
        offset = CheckedAdd(offset, lineHeight);
        line(SystemLine(groupItem, settings.StructureNumber));
        offset = CheckedAdd(offset, lineHeight);
        line(SpaceGroupLine(groupItem));
    }
    // The step comes before the free text in both modes, so in exercise mode the free text sits
    // one step above the lowest slot, which stays empty.
    offset = CheckedAdd(offset, lineHeight);
    line(freeText);

    // The sign's width is taken in Symbol, the text's in Arial, and the line's
    // top from the Symbol cell, so the sign sits on the bottom edge and the
    // text ends at the right edge.
    canvas.setFontName(kSymbolFontName);
    // This size holds through the later name changes, so both widths and the cell height are taken
    // at 9 × RF points.
    canvas.setFontSize(CheckedMultiply(9, factor));
    const std::int32_t signWidth = canvas.textWidth(kCreditSign);
    canvas.setFontName(kSansFontName);
    const std::int32_t textWidth = canvas.textWidth(kCreditText);
    canvas.setFontName(kSymbolFontName);
    const std::int32_t top = CheckedSubtract(settings.PictureHeight, canvas.textHeight(kCreditText));
    canvas.textOut(CheckedSubtract(settings.PictureWidth, CheckedAdd(signWidth, textWidth)), top, kCreditSign);
    canvas.setFontName(kSansFontName);
    // The sign's textOut left the pen at its right end on the same top, so the text follows the
    // sign directly.
    canvas.textOut(canvas.penPosition().x(), canvas.penPosition().y(), kCreditText);
}

}  // namespace beugungsbilder
