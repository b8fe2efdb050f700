#include "render/picture_recording.hpp"

#include "render/fonts.hpp"

#include <QBrush>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

namespace beugungsbilder {

namespace {

// The half pixel between an aliased pen's pixel and its place on a page.
constexpr qreal kPenOffset = 0.5;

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
        if (target == PaintTarget::NamedFaces) {
            QFont face = text.font;
            face.setFamily(ReaderFamily(text.font));
            painter.setFont(face);
            painter.drawText(text.baseline, text.text);
        } else {
            painter.setFont(text.font);
            painter.drawText(text.baseline, text.text);
        }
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

void PictureRecording::replay(QPainter& painter, PaintTarget target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // A run starts with a white fill of the whole picture; the ground is
    // painted only where the recording does not.
    const QRect whole(QPoint(0, 0), size_);
    const auto* first = operations_.empty() ? nullptr : std::get_if<FillOperation>(&operations_.front());
    if (!first || !first->rect.contains(whole) || first->color != QColor(Qt::white))
        painter.fillRect(whole, Qt::white);
    for (const PaintOperation& operation : operations_)
        Paint(operation, painter, target);
    painter.restore();
}

}  // namespace beugungsbilder
