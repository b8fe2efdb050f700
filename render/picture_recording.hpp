#pragma once
// The drawing operations that made a picture, kept so that the same picture
// can be drawn again: a PDF page (any QPainter device) gets every circle,
// disc, line and text as a vector element at the geometry the pixels have,
// drawn by the very code that drew the pixels; the SVG writer
// (render/svg_picture.hpp) writes the same operations itself.
//
// Coordinates are picture pixels. On a vector device one pixel is one unit of
// the painter (a PDF page at the picture's resolution, an SVG view box of the
// picture's size).

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <variant>
#include <vector>

class QPainter;

namespace beugungsbilder {

// The rectangle filled with one colour; no outline.
struct FillOperation {
    QRect rect;
    QColor color;
};

// Outline with the pen, interior with the brush unless the brush is clear.
// The box is normalised and has a width and a height of at least 1.
struct EllipseOperation {
    QRect box;
    QColor penColor;
    int penWidth;
    bool filled;
    QColor brushColor;
};

// Both end points drawn, square caps.
struct LineOperation {
    QPoint from, to;
    QColor penColor;
    int penWidth;
};

// Black text starting at the baseline point.
struct TextOperation {
    QPoint baseline;
    QString text;
    QFont font;
};

using PaintOperation = std::variant<FillOperation, EllipseOperation, LineOperation, TextOperation>;

// The half pixel between an aliased pen's pixel and its place on a page.
inline constexpr double kPenOffset = 0.5;

// How a device wants the operations.
enum class PaintTarget {
    // The picture's own pixels: integer geometry, exactly as the canvas draws.
    Pixels,
    // A page of continuous coordinates that embeds the glyphs it draws (PDF).
    // An aliased pen of width 1 at pixel x covers the area from x to x + 1,
    // so pen geometry moves by half a pixel to lie on the pixels it covers in
    // the picture; fills and text stay where they are. The text is the one
    // the pixels were drawn with, so the page shows the same glyphs.
    EmbeddedGlyphs,
};

// Draws one operation with the painter; sets the painter's pen, brush and
// font as the operation needs them.
void Paint(const PaintOperation& operation, QPainter& painter, PaintTarget target);

class PictureRecording {
public:
    // An empty recording of a white picture of the given size.
    explicit PictureRecording(QSize size = QSize()) : size_(size) {}

    QSize size() const { return size_; }
    const std::vector<PaintOperation>& operations() const { return operations_; }

    // Starts again on a white picture of the given size.
    void restart(QSize size);
    void add(PaintOperation operation) { operations_.push_back(std::move(operation)); }

    // Whether the first operation fills the whole picture white, as a run
    // starts; otherwise a replay paints the white ground first.
    bool paintsItsGround() const;

    // Paints the white ground and every operation in order. The painter's
    // coordinates must be picture pixels.
    void replay(QPainter& painter, PaintTarget target) const;

private:
    QSize size_;
    std::vector<PaintOperation> operations_;
};

}  // namespace beugungsbilder
