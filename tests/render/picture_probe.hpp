#pragma once
// Reading drawn pictures back (the ink itself by ink_reading.hpp) and setting
// up a picture as the run does before each drawing step.

#include "core/run_settings.hpp"
#include "render/canvas.hpp"
#include "render/layout_panels.hpp"
#include "tests/support/ink_reading.hpp"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>

namespace beugungsbilder {

inline bool IsWhite(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && image.pixel(x, y) == qRgb(255, 255, 255);
}

// The first pixel of region where the two pictures differ, or a null point's
// stand-in (-1, -1) when they agree.
inline QPoint FirstDifference(const QImage& a, const QImage& b, const QRect& region)
{
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

// The picture as ReadSettings leaves it for a run at the given resolution.
inline RunSettings SettingsAt(std::int32_t resolutionFactor, float sMax = 0.4f)
{
    RunSettings settings;
    settings.ResolutionFactor = resolutionFactor;
    settings.PictureWidth = 800 * resolutionFactor;
    settings.PictureHeight = 500 * resolutionFactor;
    settings.Wavelength = 70.926f;
    settings.SMax = sMax;
    return settings;
}

// A picture of the settings' size after the run's first drawing step.
inline void LayOutPicture(RunSettings& settings, Canvas& canvas, PanelLayout& layout)
{
    canvas.setSize(settings.PictureWidth, settings.PictureHeight);
    LayoutPanels(settings, layout, canvas);
}

}  // namespace beugungsbilder
