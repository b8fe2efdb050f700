#pragma once
// The picture's geometry: one scale for the three panels and their centres, as
// model points in pixels from the bottom-left corner with y upward. Pure
// computation, shared by the enumeration, which places the reflections, and
// the drawing steps.

#include "core/run_settings.hpp"

#include <cstdint>

namespace beugungsbilder {

struct PanelLayout {
    float Scale = 0;  // pixels per unit of reciprocal length
    float Centre1X = 0, Centre1Y = 0;
    float Centre2X = 0, Centre2Y = 0;
    float Centre3X = 0, Centre3Y = 0;
};

inline constexpr int kPanelCount = 3;

struct PanelCentre {
    float x, y;
};

// The centre of panel 0 (left), 1 (middle) or 2 (right).
PanelCentre CentreOfPanel(const PanelLayout& layout, int panel);

// Sets layout (Scale, the three centres) and settings.SMaxSquared from SMax,
// PictureWidth and PictureHeight. SMax 0 throws error_text::kFloatDivisionByZero,
// an SMax whose square overflows single precision error_text::kFloatOverflow,
// both before the centres are set.
void ComputePanelLayout(RunSettings& settings, PanelLayout& layout);

// The radius of the limit circles, SMax × Scale stored as single.
float LimitRadius(const RunSettings& settings, const PanelLayout& layout);

}  // namespace beugungsbilder
