#pragma once
// The picture as an SVG document, written from its drawing operations by the
// program itself (Qt SVG is not on every platform the program runs on).
//
// Every circle, disc, line and fill is an SVG element at the geometry the
// pixels have, with the half pixel of PaintTarget::EmbeddedGlyphs for pen
// geometry. Text is the outline of the glyphs that drew the pixels, each
// fitted to the box of its hinted pixels, so that no reader needs the
// program's faces or lays out the text anew and a reader at the picture's
// size puts the text's ink within a pixel of the picture's; each text stays
// findable as the aria-label and <title> of its outline.
//
// The view box counts picture pixels; width and height give the page its
// physical size at `dotsPerInch` (96 for a normal picture, 192 for "hoch"),
// in points, so that a reader at 96 dpi renders an 800 × 500 picture at
// exactly 800 × 500 pixels.

#include "render/picture_recording.hpp"

#include <QByteArray>
#include <QString>

namespace beugungsbilder {

QByteArray SvgPicture(const PictureRecording& recording, int dotsPerInch, const QString& title,
                      const QString& description);

}  // namespace beugungsbilder
