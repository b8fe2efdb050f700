// The faces the picture's font names are drawn in.
#include "render/canvas.hpp"
#include "render/fonts.hpp"

#include <QRawFont>

#include <gtest/gtest.h>

#include <string>

namespace beugungsbilder {

namespace {

// The credit line's top is the picture's height less the Symbol cell, and the
// Arial text hangs from it: a shorter Symbol cell cuts off the Arial
// descenders. So at no size may the Symbol cell be shorter than Arial's.
TEST(PictureFonts, SymbolCellIsNeverShorterThanArials)
{
    Canvas canvas;
    for (int points = 1; points <= 150; ++points) {
        canvas.setFontSize(points);
        canvas.setFontName(kSansFontName);
        const int arial = canvas.textHeight("Z");
        canvas.setFontName(kSymbolFontName);
        EXPECT_GE(canvas.textHeight("Z"), arial) << points << " points";
    }
}

// The pictures were made with Liberation Sans 1.07 (font revision 1.07,
// 0x000111EB in its head table; 2.1.5 has 0x00021999), whichever Liberation
// Sans the machine has installed.
TEST(PictureFonts, ArialAndSymbolAreTheCarriedLiberationSans)
{
    for (const char* name : {kSansFontName, kSymbolFontName}) {
        const QRawFont face = QRawFont::fromFont(PictureFont(name, 19));
        ASSERT_TRUE(face.isValid()) << name;
        EXPECT_EQ(face.fontTable("head").mid(4, 4).toHex(), "000111eb") << name;
        EXPECT_EQ(face.fontTable("name").contains(QByteArray("LiberationSans")), true) << name;
    }
}

// A PDF names each glyph of its text by the lowest character that gives that
// glyph. The picture's faces have no tab, and Qt's FreeType engine gives a
// tab the blank's glyph, unless the face gives it one of its own: then each
// blank of a saved PDF reads back as a tab, and LibreOffice Draw moves the
// rest of the line to its next tab stop. No character before the blank may
// take the blank's glyph.
TEST(PictureFonts, TheBlanksGlyphIsTheBlanksAlone)
{
    for (const char* name : {kSansFontName, kSymbolFontName}) {
        const QRawFont face = QRawFont::fromFont(PictureFont(name, 19));
        ASSERT_TRUE(face.isValid()) << name;
        const quint32 blank = face.glyphIndexesForString(QStringLiteral(" ")).value(0);
        ASSERT_NE(blank, 0u) << name;
        for (char16_t c = 0; c < u' '; ++c)
            EXPECT_NE(face.glyphIndexesForString(QString(QChar(c))).value(0), blank)
                << name << ", character " << int(c);
    }
}

}  // namespace

}  // namespace beugungsbilder
