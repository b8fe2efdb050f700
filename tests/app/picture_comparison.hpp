#pragma once
// Comparing a picture with what another program made of its vector drawing:
// the same ink within one pixel, away from the text, which each reader lays
// out itself; and running those programs.

#include "render/picture_recording.hpp"
#include "render/picture_resolution.hpp"

#include <QFontMetrics>
#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <variant>

namespace beugungsbilder {

inline bool IsInkPixel(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
}

// Where text lies, widened by a few pixels: glyphs are laid out by each
// reader itself, so only the drawn geometry is held to the pixels.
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

// Every ink pixel of one picture outside the text has ink within one pixel
// in the other, both ways round; returns the first pixel that has none.
// `shift` is where a's point (0, 0) lies in b when b's grid is not a's
// (a picture placed at a fraction of a pixel): the search then reaches one
// pixel beyond that fraction on its side.
// InkWithin reaches `reach` pixels instead of one.
inline std::string InkWithin(const QImage& a, const QImage& b, int reach, const QRegion& skip, QPointF shift = {})
{
    for (const auto& [from, to, name, by] :
         {std::tuple{&a, &b, "picture", shift}, std::tuple{&b, &a, "rendering", -shift}}) {
        const int left = static_cast<int>(std::floor(by.x() - reach)),
                  right = static_cast<int>(std::ceil(by.x() + reach));
        const int up = static_cast<int>(std::floor(by.y() - reach)), down = static_cast<int>(std::ceil(by.y() + reach));
        for (int y = 0; y < from->height(); ++y)
            for (int x = 0; x < from->width(); ++x) {
                if (!IsInkPixel(*from, x, y) || skip.contains(QPoint(x, y)))
                    continue;
                bool near = false;
                for (int dy = up; dy <= down && !near; ++dy)
                    for (int dx = left; dx <= right && !near; ++dx)
                        near = IsInkPixel(*to, x + dx, y + dy);
                if (!near)
                    return std::string("ink of the ") + name + " at " + std::to_string(x) + "," + std::to_string(y) +
                           " has none near it in the other";
            }
    }
    return {};
}

inline std::string InkWithinOnePixel(const QImage& a, const QImage& b, const QRegion& skip, QPointF shift = {})
{
    return InkWithin(a, b, 1, skip, shift);
}

// Poppler's pdfinfo, pdfimages and pdftoppm read the PDF files the tests
// write. Windows has none of them, and under Wine the Linux ones cannot be
// run with their output read back: there the part of a test that needs them
// is skipped, and says so. Whatever the test checked before still counts.
#ifdef _WIN32
#define BEUGUNGSBILDER_SKIP_WITHOUT_PDF_READER()                                                                  \
    GTEST_SKIP() << "reading the PDF needs poppler's tools, which do not run on Windows"
#else
#define BEUGUNGSBILDER_SKIP_WITHOUT_PDF_READER() static_cast<void>(0)
#endif

// Runs a program to its end and returns what it printed; a failure fails the test.
inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed (bash tools/install_dependencies.sh installs it): "
                      << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace beugungsbilder
