#include "render/svg_picture.hpp"

#include "render/picture_resolution.hpp"

#include <QBuffer>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QTextLayout>
#include <QTransform>
#include <QXmlStreamWriter>
#include <QtMath>

#include <variant>

namespace beugungsbilder {

namespace {

// Locale-independent, at most three decimals, no trailing zeros.
QString Number(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// XML 1.0 has no place for most control characters, nor for unpaired
// surrogates; a free text may hold them.
QString XmlText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean += c;
            clean += text[++i];
        } else if (!c.isSurrogate() && (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') &&
                   c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
            clean += c;
        }
    }
    return clean;
}

void WritePaint(QXmlStreamWriter& xml, const char* attribute, const QColor& color)
{
    xml.writeAttribute(QLatin1String(attribute), color.name(QColor::HexRgb));
    if (color.alpha() != 255)
        xml.writeAttribute(QLatin1String(attribute) + QLatin1String("-opacity"), Number(color.alphaF()));
}

// A pen of width 0 is Qt's one-pixel cosmetic pen.
QString PenWidth(int width)
{
    return QString::number(width > 0 ? width : 1);
}

QString PathData(const QPainterPath& path)
{
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            data += QLatin1Char('M');
            break;
        case QPainterPath::LineToElement:
            data += QLatin1Char('L');
            break;
        case QPainterPath::CurveToElement:
            data += QLatin1Char('C');
            break;
        case QPainterPath::CurveToDataElement:
            data += QLatin1Char(' ');
            break;
        }
        data += Number(e.x) + QLatin1Char(' ') + Number(e.y);
    }
    return data;
}

// The glyph's outline at `at`, fitted to the pixels the glyph draws there in
// the picture. The picture's glyphs are hinted: their heights and stems are
// moved to whole pixels, up to a pixel away from the face's design, which is
// what the outline has. Stretched so that its box is the box of those pixels,
// the outline covers the picture's ink in any reader that renders it at the
// picture's size, to within a pixel. A glyph that draws nothing stays as it
// is.
QPainterPath FittedToItsPixels(const QRawFont& face, quint32 index, QPointF at)
{
    const QPainterPath outline = face.pathForGlyph(index).translated(at);
    const QRectF bounds = outline.boundingRect();
    if (outline.isEmpty() || bounds.width() <= 0 || bounds.height() <= 0)
        return outline;
    // Drawn as the picture draws text, at the same fraction of a pixel, with
    // a few pixels of room for what the hinting adds.
    constexpr int kRoom = 4;
    const QPoint corner(qFloor(bounds.left()) - kRoom, qFloor(bounds.top()) - kRoom);
    QImage pixels(qCeil(bounds.width()) + 2 * kRoom + 2, qCeil(bounds.height()) + 2 * kRoom + 2,
                  QImage::Format_RGB32);
    pixels.fill(Qt::white);
    {
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        QGlyphRun glyph;
        glyph.setRawFont(face);
        glyph.setGlyphIndexes({index});
        glyph.setPositions({at - QPointF(corner)});
        painter.drawGlyphRun(QPointF(0, 0), glyph);
    }
    QRect ink;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != QColor(Qt::white).rgb())
                ink |= QRect(x, y, 1, 1);
    if (ink.isEmpty())
        return outline;
    const QRectF box = QRectF(ink.translated(corner));
    QTransform fit;
    fit.translate(box.left(), box.top());
    fit.scale(box.width() / bounds.width(), box.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    return fit.map(outline);
}

// The outlines of the glyphs that drew the text's pixels, where they stood:
// the positions are those of the layout that drew them, so the outline keeps
// the picture's spacing; each glyph is the face's own, fitted to its pixels.
QPainterPath TextOutline(const TextOperation& text)
{
    QTextLayout layout(text.text, text.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setNumColumns(static_cast<int>(text.text.size()));
    layout.endLayout();
    QPainterPath outline;
    if (!line.isValid())
        return outline;
    const QPointF origin = QPointF(text.baseline) - QPointF(0, line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outline.addPath(FittedToItsPixels(face, glyphs[i], origin + positions[i]));
    }
    return outline;
}

struct SvgWriting {
    QXmlStreamWriter& xml;

    void operator()(const FillOperation& fill) const
    {
        xml.writeEmptyElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("x"), QString::number(fill.rect.x()));
        xml.writeAttribute(QStringLiteral("y"), QString::number(fill.rect.y()));
        xml.writeAttribute(QStringLiteral("width"), QString::number(fill.rect.width()));
        xml.writeAttribute(QStringLiteral("height"), QString::number(fill.rect.height()));
        WritePaint(xml, "fill", fill.color);
    }

    void operator()(const EllipseOperation& ellipse) const
    {
        const QRectF box = QRectF(ellipse.box).translated(kPenOffset, kPenOffset);
        xml.writeEmptyElement(QStringLiteral("ellipse"));
        xml.writeAttribute(QStringLiteral("cx"), Number(box.center().x()));
        xml.writeAttribute(QStringLiteral("cy"), Number(box.center().y()));
        xml.writeAttribute(QStringLiteral("rx"), Number(box.width() / 2));
        xml.writeAttribute(QStringLiteral("ry"), Number(box.height() / 2));
        if (ellipse.filled)
            WritePaint(xml, "fill", ellipse.brushColor);
        else
            xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        WritePaint(xml, "stroke", ellipse.penColor);
        xml.writeAttribute(QStringLiteral("stroke-width"), PenWidth(ellipse.penWidth));
    }

    void operator()(const LineOperation& line) const
    {
        xml.writeEmptyElement(QStringLiteral("line"));
        xml.writeAttribute(QStringLiteral("x1"), Number(line.from.x() + kPenOffset));
        xml.writeAttribute(QStringLiteral("y1"), Number(line.from.y() + kPenOffset));
        xml.writeAttribute(QStringLiteral("x2"), Number(line.to.x() + kPenOffset));
        xml.writeAttribute(QStringLiteral("y2"), Number(line.to.y() + kPenOffset));
        WritePaint(xml, "stroke", line.penColor);
        xml.writeAttribute(QStringLiteral("stroke-width"), PenWidth(line.penWidth));
        xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("square"));
    }

    void operator()(const TextOperation& text) const
    {
        const QPainterPath outline = TextOutline(text);
        if (outline.isEmpty())
            return;
        const QString words = XmlText(text.text);
        xml.writeStartElement(QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("role"), QStringLiteral("img"));
        xml.writeAttribute(QStringLiteral("aria-label"), words);
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#000000"));
        if (outline.fillRule() == Qt::OddEvenFill)
            xml.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("evenodd"));
        xml.writeAttribute(QStringLiteral("d"), PathData(outline));
        xml.writeTextElement(QStringLiteral("title"), words);
        xml.writeEndElement();
    }
};

}  // namespace

QByteArray SvgPicture(const PictureRecording& recording, int dotsPerInch, const QString& title,
                      const QString& description)
{
    const QSize size = recording.size();
    const double pointsPerPixel = kPointsPerInch / (dotsPerInch > 0 ? dotsPerInch : kPictureDotsPerInch);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), Number(size.width() * pointsPerPixel) + QStringLiteral("pt"));
    xml.writeAttribute(QStringLiteral("height"), Number(size.height() * pointsPerPixel) + QStringLiteral("pt"));
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
    xml.writeTextElement(QStringLiteral("title"), XmlText(title));
    xml.writeTextElement(QStringLiteral("desc"), XmlText(description));

    // The white ground, as a replay paints it.
    SvgWriting writing{xml};
    if (!recording.paintsItsGround())
        writing(FillOperation{QRect(QPoint(0, 0), size), QColor(Qt::white)});
    for (const PaintOperation& operation : recording.operations())
        std::visit(writing, operation);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

}  // namespace beugungsbilder
