/*
 * Converts model points, counted from the bottom-left with y upward, to picture columns and rows,
 * and draws circles through that conversion.
 */
#include "render/picture_geometry.hpp"

#include "core/checked_arithmetic.hpp"

namespace beugungsbilder {

std::int32_t PictureColumn(long double x)
{
    return RoundToInt32(x);
}

std::int32_t PictureRow(const RunSettings& settings, long double y)
{
    // At PictureHeight 500, y = 120.5 rounds to 120 and gives row 380.
    return CheckedSubtract(settings.PictureHeight, RoundToInt32(y));
}

void CircleAbout(const RunSettings& settings, Canvas& canvas, long double cx, long double cy, long double radius)
{
    canvas.ellipse(PictureColumn(cx - radius), PictureRow(settings, cy - radius), PictureColumn(cx + radius),
                   PictureRow(settings, cy + radius));
}

}  // namespace beugungsbilder
