#pragma once
// The picture's coordinate convention, shared by the drawing steps: a model
// point (x, y) counts pixels from the bottom-left corner with y upward and is
// drawn at column round(x), row PictureHeight − round(y), rounding halves to
// even with the run's range checks.

#include "core/panel_layout.hpp"
#include "core/run_settings.hpp"
#include "render/canvas.hpp"

#include <cstdint>

namespace beugungsbilder {

// round(x).
std::int32_t PictureColumn(long double x);

// PictureHeight − round(y).
std::int32_t PictureRow(const RunSettings& settings, long double y);

// The circle of `radius` about a panel centre (cx, cy), as an ellipse between
// the picture points of its opposite corners (cx − r, cy − r) and (cx + r, cy + r).
void CircleAbout(const RunSettings& settings, Canvas& canvas, long double cx, long double cy, long double radius);

}  // namespace beugungsbilder
