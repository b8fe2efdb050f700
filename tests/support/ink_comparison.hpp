#pragma once
// Holding a reader's rendering of a saved picture against the picture: ink
// is any pixel darker than mid-grey, and a reader's antialiased edge may fall
// a pixel to either side of the picture's aliased one.

#include "render/picture_recording.hpp"
#include "render/picture_resolution.hpp"

#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRegion>

#include <string>
#include <tuple>
#include <variant>

namespace beugungsbilder {

inline bool IsInk(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

// Where the recording drew text, widened by a few pixels.
inline QRegion TextAreas(const PictureRecording& recording)
{
    QImage metricsDevice(1, 1, QImage::Format_RGB32);
    metricsDevice.setDotsPerMeterX(kPictureDotsPerMeter);
    metricsDevice.setDotsPerMeterY(kPictureDotsPerMeter);
    QRegion text;
    for (const PaintOperation& operation : recording.operations())
        if (const auto* t = std::get_if<TextOperation>(&operation)) {
            const QRect bounds = QFontMetrics(t->font, &metricsDevice).boundingRect(t->text);
            text += bounds.translated(t->baseline).adjusted(-4, -4, 4, 4);
        }
    return text;
}

// Every ink pixel of one picture outside `skip` has ink within `distance`
// pixels in the other, both ways round; returns the first pixel that has
// none, or an empty text.
inline std::string InkWithin(const QImage& picture, const QImage& rendering, int distance, const QRegion& skip = {})
{
    for (const auto& [from, to, name] :
         {std::tuple{&picture, &rendering, "picture"}, std::tuple{&rendering, &picture, "rendering"}})
        for (int y = 0; y < from->height(); ++y)
            for (int x = 0; x < from->width(); ++x) {
                if (!IsInk(*from, x, y) || skip.contains(QPoint(x, y)))
                    continue;
                bool near = false;
                for (int dy = -distance; dy <= distance && !near; ++dy)
                    for (int dx = -distance; dx <= distance && !near; ++dx)
                        near = IsInk(*to, x + dx, y + dy);
                if (!near)
                    return std::string("ink of the ") + name + " at " + std::to_string(x) + "," + std::to_string(y) +
                           " has none near it in the other";
            }
    return {};
}

inline std::string InkWithinOnePixel(const QImage& picture, const QImage& rendering, const QRegion& skip = {})
{
    return InkWithin(picture, rendering, 1, skip);
}

}  // namespace beugungsbilder
