#pragma once
// The axes with their index letters, the plane labels, the reciprocal basis
// vectors ("Lösung" only) and the origin markers (zero layer only), drawn over
// the spots.

#include "core/run_settings.hpp"
#include "crystal/lattice.hpp"
#include "render/canvas.hpp"
#include "core/panel_layout.hpp"

namespace beugungsbilder {

// The panels' axes, letters and labels are those of crystal/layer_table.hpp.
// Makes the brush clear for the rest of the run and leaves pen black width 1,
// font "Script" at 22 × ResolutionFactor points. A basis vector whose end lies
// beyond the 32-bit range throws error_text::kRangeCheck (beyond 64 bits
// error_text::kInvalidFloatOperation), with what was drawn so far kept.
void DrawAxes(const RunSettings& settings, const ReciprocalParameters& reciprocal, const PanelLayout& layout,
              Canvas& canvas);

}  // namespace beugungsbilder
