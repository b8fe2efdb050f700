#include "render/draw_axes.hpp"

#include "core/checked_arithmetic.hpp"
#include "crystal/extended_constants.hpp"
#include "crystal/layer_table.hpp"
#include "render/fonts.hpp"
#include "render/picture_geometry.hpp"

#include <QColor>

#include <cmath>
#include <cstdint>
#include <string>

namespace beugungsbilder {

namespace {
// The origin markers' radius in pixels, the same at either resolution.
constexpr long double kOriginMarkerRadius = 5;
}  // namespace

void DrawAxes(const RunSettings& settings, const ReciprocalParameters& reciprocal, const PanelLayout& layout,
              Canvas& canvas)
{
    canvas.setPenColor(Qt::black);
    canvas.setFontName(kScriptFontName);
    canvas.setFontSize(CheckedMultiply(22, settings.ResolutionFactor));
    const float radius = LimitRadius(settings, layout);

    for (int p = 0; p < kPanelCount; ++p) {
        const LayerPlane& plane = kLayerPlanes[static_cast<std::size_t>(p)];
        const PanelCentre centre = CentreOfPanel(layout, p);
        const long double cx = centre.x, cy = centre.y;
        const long double angle = reciprocal.*plane.angle * extended::kDegree;
        const float dx = StoreSingle(std::cos(angle) * settings.SMax * layout.Scale);
        const float dy = StoreSingle(std::sin(angle) * settings.SMax * layout.Scale);
        const std::int32_t originX = PictureColumn(cx);
        const std::int32_t originY = PictureRow(settings, cy);

        canvas.moveTo(originX, originY);
        if (settings.AxesOn)
            canvas.lineTo(PictureColumn(cx + radius), canvas.penPosition().y());
        if (p == 0)
            canvas.setBrushClear();  // for the rest of the run: no text background, hollow markers
        if (settings.AxesOn) {
            // Three quarters of the letter above the axis, near its end.
            const std::string letter = plane.innerLetter;
            const std::int32_t raise = RoundToInt32(0.75L * canvas.textHeight(letter));
            canvas.textOut(PictureColumn(cx + 0.9L * radius), CheckedSubtract(canvas.penPosition().y(), raise),
                           letter);
        }

        canvas.moveTo(originX, originY);
        if (settings.AxesOn) {
            canvas.lineTo(PictureColumn(cx + dx), PictureRow(settings, cy + dy));
            // The letter hangs to the right of the axis: its corner is half its
            // width to the right of the point at 0.95 of the axis.
            const std::string letter = plane.outerLetter;
            canvas.textOut(CheckedAdd(PictureColumn(cx + 0.95L * dx), canvas.textWidth(letter) / 2),
                           PictureRow(settings, cy + 0.95L * dy), letter);
        }

        CheckIndex(settings.LayerIndex, 2);
        const std::string label = plane.labels[static_cast<std::size_t>(settings.LayerIndex)];
        canvas.textOut(CheckedSubtract(originX, canvas.textWidth(label) / 2), PictureRow(settings, cy - 1.1L * radius),
                       label);

        if (!settings.ExerciseMode) {
            // A basis vector too long for the picture's coordinates ends the
            // run half-way; the thin pen must still come back, or every later
            // picture would be drawn with the thick one.
            struct ThinPenAfterwards {
                Canvas& canvas;
                ~ThinPenAfterwards() { canvas.setPenWidth(1); }
            } thinPenAfterwards{canvas};
            canvas.setPenWidth(3);
            canvas.moveTo(originX, originY);
            canvas.lineTo(PictureColumn(cx + static_cast<long double>(reciprocal.*plane.innerLength) * layout.Scale),
                          canvas.penPosition().y());
            canvas.moveTo(originX, originY);
            const float outerLength = reciprocal.*plane.outerLength;
            const long double along = std::cos(angle) * outerLength * layout.Scale;
            const long double up = std::sin(angle) * outerLength * layout.Scale;
            canvas.lineTo(PictureColumn(cx + along), PictureRow(settings, cy + up));
        }
    }

    if (settings.LayerIndex == 0) {
        for (int p = 0; p < kPanelCount; ++p) {
            const PanelCentre centre = CentreOfPanel(layout, p);
            CircleAbout(settings, canvas, centre.x, centre.y, kOriginMarkerRadius);
        }
    }
}

}  // namespace beugungsbilder
