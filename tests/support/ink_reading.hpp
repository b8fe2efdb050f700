#pragma once
// Reading a drawn or rendered picture back by its ink: which pixels carry it,
// where it lies and how much of it there is.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <string>

namespace beugungsbilder {

// Dark enough to be pen, brush or glyph black rather than the white ground
// (antialiased edges count from half grey on).
inline bool IsInk(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

// The smallest rectangle holding every ink pixel of region (null when none).
inline QRect InkBounds(const QImage& image, const QRect& region)
{
    const QRect r = region.intersected(image.rect());
    int left = r.right() + 1, right = r.left() - 1, top = r.bottom() + 1, bottom = r.top() - 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (IsInk(image, x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

inline int InkCount(const QImage& image, const QRect& region)
{
    const QRect r = region.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += IsInk(image, x, y);
    return count;
}

inline std::string Describe(const QRect& r)
{
    if (r.isNull())
        return "no ink";
    return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + ")-(" + std::to_string(r.right()) +
           "," + std::to_string(r.bottom()) + ")";
}

}  // namespace beugungsbilder
