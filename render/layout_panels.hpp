#pragma once
// The first drawing step of a run: fixes the panel geometry, clears the
// picture and draws the three limit circles.

#include "core/panel_layout.hpp"
#include "core/run_settings.hpp"
#include "render/canvas.hpp"

namespace beugungsbilder {

// ComputePanelLayout, then fills the whole picture white and draws the limit
// circles, black on white; the geometry's errors come before anything is drawn.
// Leaves pen black, brush solid white.
void LayoutPanels(RunSettings& settings, PanelLayout& layout, Canvas& canvas);

}  // namespace beugungsbilder
