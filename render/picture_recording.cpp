/*
 * Replays recorded drawing operations onto any QPainter. Paint sends one operation through the
 * Painting visitor, which sets the pen, brush or font that operation needs and, for EmbeddedGlyphs
 * targets, shifts ellipse and line geometry by kPenOffset. PictureRecording keeps the picture size
 * and the operations in order; replay paints a white ground first unless the first operation
 * already does.
 */
#include "render/picture_recording.hpp"

#include <QBrush>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

namespace beugungsbilder {

namespace {

QPen PicturePen(const QColor& color, int width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

struct Painting {
    QPainter& painter;
    PaintTarget target;

    void operator()(const FillOperation& fill) const { painter.fillRect(fill.rect, fill.color); }

    void operator()(const EllipseOperation& ellipse) const
    {
        painter.setPen(PicturePen(ellipse.penColor, ellipse.penWidth));
        painter.setBrush(ellipse.filled ? QBrush(ellipse.brushColor) : QBrush(Qt::NoBrush));
        // Pixels keeps integer geometry; on a page a box edge at x = 10 moves to 10.5, so the
        // aliased stroke lies on the pixel it covered.
        if (target == PaintTarget::Pixels)
            painter.drawEllipse(ellipse.box);
        else
            painter.drawEllipse(QRectF(ellipse.box).translated(kPenOffset, kPenOffset));
    }

    void operator()(const LineOperation& line) const
    {
        painter.setPen(PicturePen(line.penColor, line.penWidth));
        if (target == PaintTarget::Pixels)
            painter.drawLine(line.from, line.to);
        else
            painter.drawLine(QLineF(line.from, line.to).translated(kPenOffset, kPenOffset));
    }

    void operator()(const TextOperation& text) const
    {
        painter.setPen(QPen(Qt::black));
        painter.setFont(text.font);
        painter.drawText(text.baseline, text.text);
    }
};

}  // namespace

void Paint(const PaintOperation& operation, QPainter& painter, PaintTarget target)
{
    std::visit(Painting{painter, target}, operation);
}

void PictureRecording::restart(QSize size)
{
    size_ = size;
    operations_.clear();
}

bool PictureRecording::paintsItsGround() const
{
    const auto* first = operations_.empty() ? nullptr : std::get_if<FillOperation>(&operations_.front());
    // Uses contains, not equality, so a white fill larger than the picture still counts as its
    // ground.
    return first && first->rect.contains(QRect(QPoint(0, 0), size_)) && first->color == QColor(Qt::white);
}

void PictureRecording::replay(QPainter& painter, PaintTarget target) const
{
    // save and restore hand the caller back its hints, pen, brush and font, which the operations
    // overwrite.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (!paintsItsGround())
        painter.fillRect(QRect(QPoint(0, 0), size_), Qt::white);
    for (const PaintOperation& operation : operations_)
        Paint(operation, painter, target);
    painter.restore();
}

}  // namespace beugungsbilder
