/*
 * Derives the picture's scale and three panel centres from the run settings. Each value is worked
 * out in extended precision and stored as single through the checked helpers, so that overflow and
 * division by zero become run-time errors.
 */
#include "core/panel_layout.hpp"

#include "core/checked_arithmetic.hpp"

namespace beugungsbilder {

PanelCentre CentreOfPanel(const PanelLayout& layout, int panel)
{
    // A panel outside 0 to 2 throws kRangeCheck before the array is read.
    CheckIndex(panel, kPanelCount);
    const PanelCentre centres[kPanelCount] = {
        {layout.Centre1X, layout.Centre1Y}, {layout.Centre2X, layout.Centre2Y}, {layout.Centre3X, layout.Centre3Y}};
    return centres[panel];
}

void ComputePanelLayout(RunSettings& settings, PanelLayout& layout)
{
    const long double width = settings.PictureWidth;
    const long double height = settings.PictureHeight;

    // Three panels side by side, each circle 0.9 of a panel's half width.
    const long double divisor = 6.0L * settings.SMax;
    // For width 800 and SMax 1: 800·0.9/6 = 120 pixels per unit.
    layout.Scale = StoreSingle(CheckedDivide(width * 0.9L, divisor));
    settings.SMaxSquared = StoreSingle(static_cast<long double>(settings.SMax) * settings.SMax);

    layout.Centre1X = StoreSingle(width / 6.0L);
    layout.Centre1Y = StoreSingle(height / 2.1L);
    layout.Centre2X = StoreSingle(width / 2.0L);
    layout.Centre2Y = layout.Centre1Y;
    layout.Centre3X = StoreSingle((width / 6.0L) * 5.0L);
    layout.Centre3Y = layout.Centre1Y;
}

float LimitRadius(const RunSettings& settings, const PanelLayout& layout)
{
    return StoreSingle(static_cast<long double>(settings.SMax) * layout.Scale);
}

}  // namespace beugungsbilder
