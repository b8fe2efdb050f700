/*
 * Canvas draws into a QImage through a QPainter that is opened on the first draw and ended by
 * finishPainting whenever the image is read, resized or destroyed. Each drawing call turns the
 * current pen, brush or font fields into a paint operation, paints it at once in pixels and
 * appends it to recording_. The recording restarts on a resize and when an opaque fill covers the
 * whole picture. Text is measured on one fixed 1×1 device, so metrics do not depend on the canvas
 * size.
 */
#include "render/canvas.hpp"

#include "render/fonts.hpp"
#include "render/picture_resolution.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace beugungsbilder {

namespace {

QImage MakePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kPictureDotsPerMeter);
    image.setDotsPerMeterY(kPictureDotsPerMeter);
    // A new or resized canvas starts all white.
    image.fill(Qt::white);
    return image;
}

// Font metrics must not depend on whether the picture is empty yet, so they
// are always taken on the same device of the picture's resolution.
const QImage& MetricsDevice()
{
    static const QImage device = MakePicture(1, 1);
    return device;
}

// points × 96 / 72, halves away from zero, at least one pixel.
int PixelSizeForPoints(int points)
{
    constexpr std::int64_t kPoints = static_cast<std::int64_t>(kPointsPerInch);
    // A negative size counts as 0 and then becomes 1 pixel; 10 points give (960 + 36) / 72 = 13
    // pixels.
    const std::int64_t scaled = static_cast<std::int64_t>(std::max(points, 0)) * kPictureDotsPerInch;
    const std::int64_t pixels = (scaled + kPoints / 2) / kPoints;
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, std::numeric_limits<int>::max()));
}

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QRect NormalizedBox(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    // The widths are taken in 64 bits, since max − min of two ints can overflow int; ClampToInt
    // then caps them.
    const std::int64_t w = static_cast<std::int64_t>(std::max(x1, x2)) - left;
    const std::int64_t h = static_cast<std::int64_t>(std::max(y1, y2)) - top;
    return QRect(left, top, ClampToInt(w), ClampToInt(h));
}

}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas()
{
    // The painter must end before image_, the device it paints on, is destroyed.
    finishPainting();
}

void Canvas::setSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    // The painter is still bound to the old image, so it must end before image_ is replaced.
    finishPainting();
    width_ = width;
    height_ = height;
    // QImage has no picture with one side 0; such a size (as between setting
    // the width and the height) is an empty image that draws nothing.
    image_ = (width > 0 && height > 0) ? MakePicture(width, height) : QImage();
    recording_.restart(QSize(width, height));
}

int Canvas::width() const
{
    return width_;
}

int Canvas::height() const
{
    return height_;
}

const QImage& Canvas::image() const
{
    // Ending the painter here completes the pending drawing before the caller reads the pixels;
    // the next draw begins a new painter.
    finishPainting();
    return image_;
}

void Canvas::setPenColor(const QColor& color)
{
    penColor_ = color;
}

QColor Canvas::penColor() const
{
    return penColor_;
}

void Canvas::setPenWidth(int width)
{
    penWidth_ = std::max(width, 0);
}

int Canvas::penWidth() const
{
    return penWidth_;
}

void Canvas::setBrushColor(const QColor& color)
{
    brushColor_ = color;
    // Choosing a colour also turns the brush back on; setBrushClear turns it off but keeps the
    // colour.
    brushClear_ = false;
}

QColor Canvas::brushColor() const
{
    return brushColor_;
}

void Canvas::setBrushClear()
{
    brushClear_ = true;
}

bool Canvas::brushClear() const
{
    return brushClear_;
}

void Canvas::setFontName(const std::string& name)
{
    fontName_ = name;
}

const std::string& Canvas::fontName() const
{
    return fontName_;
}

void Canvas::setFontSize(int points)
{
    fontSize_ = points;
}

int Canvas::fontSize() const
{
    return fontSize_;
}

void Canvas::fillRect(int x1, int y1, int x2, int y2)
{
    // x2 and y2 are exclusive: (0, 0, 10, 5) fills 10 × 5 pixels, and an empty or inverted
    // rectangle draws nothing.
    if (brushClear_ || x2 <= x1 || y2 <= y1)
        return;
    const QRect rect(x1, y1, ClampToInt(std::int64_t{x2} - x1), ClampToInt(std::int64_t{y2} - y1));
    // An opaque fill over the whole picture hides everything drawn before it, so the recording
    // restarts and keeps only this fill.
    if (rect.contains(image_.rect()) && brushColor_.alpha() == 255)
        recording_.restart(QSize(width_, height_));
    draw(FillOperation{rect, brushColor_});
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    // The corners may come in any order; a box with no width or height draws nothing.
    const QRect box = NormalizedBox(x1, y1, x2, y2);
    if (box.width() == 0 || box.height() == 0)
        return;
    draw(EllipseOperation{box, penColor_, penWidth_, !brushClear_, brushColor_});
}

void Canvas::moveTo(int x, int y)
{
    penPosition_ = QPoint(x, y);
}

void Canvas::lineTo(int x, int y)
{
    const QPoint end(x, y);
    draw(LineOperation{penPosition_, end, penColor_, penWidth_});
    // The pen stays at the end point, so successive lineTo calls draw a connected path.
    penPosition_ = end;
}

QPoint Canvas::penPosition() const
{
    return penPosition_;
}

void Canvas::textOut(int x, int y, const std::string& text)
{
    const QFont font = currentFont();
    const QString string = QString::fromStdString(text);
    const QFontMetrics metrics(font, &MetricsDevice());
    const int advance = metrics.horizontalAdvance(string);
    // With a brush, the text cell (advance × line height, its top at y) is filled first; the text
    // is drawn on the baseline y + ascent.
    if (!brushClear_)
        draw(FillOperation{QRect(x, y, advance, metrics.height()), brushColor_});
    draw(TextOperation{QPoint(x, y + metrics.ascent()), string, font});
    penPosition_ = QPoint(ClampToInt(std::int64_t{x} + advance), y);
}

int Canvas::textWidth(const std::string& text) const
{
    return QFontMetrics(currentFont(), &MetricsDevice()).horizontalAdvance(QString::fromStdString(text));
}

int Canvas::textHeight(const std::string& text) const
{
    // The height of the text cell, ascent plus descent: it depends on the font
    // alone, so "Z" measures the line height of any text.
    (void)text;
    return QFontMetrics(currentFont(), &MetricsDevice()).height();
}

QFont Canvas::currentFont() const
{
    return PictureFont(fontName_, PixelSizeForPoints(fontSize_));
}

void Canvas::draw(PaintOperation operation)
{
    // On an empty image the operation is neither painted nor recorded.
    if (image_.isNull())
        return;
    if (!painter_.isActive()) {
        if (!painter_.begin(&image_))
            return;
        // With antialiasing off, the pixels take only the set colours, with no blended edges.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, false);
    }
    Paint(operation, painter_, PaintTarget::Pixels);
    recording_.add(std::move(operation));
}

void Canvas::finishPainting() const
{
    if (painter_.isActive())
        painter_.end();
}

}  // namespace beugungsbilder
