#include "render/layout_panels.hpp"

#include "render/picture_geometry.hpp"

#include <QColor>

namespace beugungsbilder {

void LayoutPanels(RunSettings& settings, PanelLayout& layout, Canvas& canvas)
{
    ComputePanelLayout(settings, layout);
    const float radius = LimitRadius(settings, layout);

    // The previous run left the brush clear, which would fill nothing; setting
    // its colour makes it solid again.
    canvas.setBrushColor(Qt::white);
    canvas.fillRect(0, 0, settings.PictureWidth, settings.PictureHeight);
    canvas.setPenColor(Qt::black);

    for (int panel = 0; panel < kPanelCount; ++panel) {
        const PanelCentre centre = CentreOfPanel(layout, panel);
        CircleAbout(settings, canvas, centre.x, centre.y, radius);
    }
}

}  // namespace beugungsbilder
