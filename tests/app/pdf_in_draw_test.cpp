// A saved PDF opened in LibreOffice Draw: Draw's import lays out each text
// anew in faces of its own and ignores the embedded ones, so its glyphs are
// not the picture's, but every text must stay one piece in its place. A
// blank that read back as a tab once moved the rest of its line to Draw's
// next tab stop, a few words apart and past the page's edge.
//
// The picture's text alone goes into the PDF, so that each text's ink can be
// found without the circles and axes it touches. Draw renders the page at
// 96 dpi, 800 × 500 pixels for either resolution (a "hoch" picture's ink is
// halved to compare), and the ink box of every text must lie within a few
// pixels of the picture's.
#include "picture_comparison.hpp"

#include "app/picture_saving.hpp"
#include "render/fonts.hpp"
#include "tests/support/plain_run_controls.hpp"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace beugungsbilder {

namespace {

// How far Draw's faces may put a text's ink from the picture's: Draw draws
// the sans text in Liberation Sans 2 (the same advances as the carried 1.07,
// other outlines), antialiased.
constexpr int kTextReach = 3;

// The picture of a run with the window's defaults, its text alone.
PublishedPicture TextOnly(int resolution, int presentation)
{
    WindowlessRun run;
    run.controls.resolution = resolution;
    run.controls.presentation = presentation;
    run.controls.text = "Beugung 1";
    run.Generate();
    PublishedPicture picture = run.state.published;
    PictureRecording text(picture.recording.size());
    for (const PaintOperation& operation : picture.recording.operations())
        if (std::holds_alternative<TextOperation>(operation))
            text.add(operation);
    picture.recording = text;
    picture.image = QImage(text.size(), QImage::Format_RGB32);
    QPainter painter(&picture.image);
    text.replay(painter, PaintTarget::Pixels);
    return picture;
}

// The box of the ink within `area`; empty where there is none.
QRect InkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInkPixel(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Where each text of the recording must have its ink: its rows, from its
// left to the next text on those rows (or the picture's right edge), so that
// a text pushed to the right shows as ink beyond its place.
struct TextPlace {
    QString text;
    QFont font;
    QRect place;
};

std::vector<TextPlace> TextPlaces(const PictureRecording& recording)
{
    std::vector<TextPlace> places;
    for (const PaintOperation& operation : recording.operations())
        if (const auto* text = std::get_if<TextOperation>(&operation)) {
            const QRect bounds = QFontMetrics(text->font).boundingRect(text->text).translated(text->baseline);
            places.push_back({text->text, text->font, bounds.adjusted(-kTextReach, -1, 0, 1)});
        }
    for (auto& [text, font, place] : places) {
        int right = recording.size().width() - 1;
        for (const auto& [otherText, otherFont, next] : places)
            if (next.left() > place.left() + kTextReach && next.top() <= place.bottom() &&
                next.bottom() >= place.top())
                right = std::min(right, next.left() - 1);
        place.setRight(right);
    }
    return places;
}

TEST(PdfInDraw, EveryTextKeepsItsPlace)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice Draw is not installed (bash tools/install_dependencies.sh --libreoffice "
                        "installs it)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString scriptFamily = PictureFont(kScriptFontName, 12).family();
    const struct {
        int resolution, presentation;
        const char* name;
    } pictures[] = {
        {0, 0, "normal, Aufgabe"},
        {0, 1, "normal, Lösung"},
        {1, 0, "hoch, Aufgabe"},
        {1, 1, "hoch, Lösung"},
    };
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.name);
        const PublishedPicture picture = TextOnly(c.resolution, c.presentation);
        const QString pdf = folder.filePath(QStringLiteral("bild.pdf"));
        ASSERT_EQ(SavePicture(picture, {pdf, PictureFormat::Pdf}), QString());
        // A private profile: a first start of its own, untouched by the
        // user's settings and by any other LibreOffice running.
        RunTool(office, {QStringLiteral("-env:UserInstallation=") +
                             QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
                         QStringLiteral("--headless"), QStringLiteral("--infilter=draw_pdf_import"),
                         QStringLiteral("--convert-to"), QStringLiteral("png"), QStringLiteral("--outdir"),
                         folder.filePath(QStringLiteral("draw")), pdf});
        const QString png = folder.filePath(QStringLiteral("draw/bild.png"));
        const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
        QFile::remove(png);
        ASSERT_EQ(drawn.size(), QSize(800, 500));
        const int scale = picture.recording.size().width() / drawn.width();
        for (const auto& [text, font, place] : TextPlaces(picture.recording)) {
            SCOPED_TRACE('"' + text.toStdString() + '"');
            const QRect picturesInk = InkBox(picture.image, place);
            ASSERT_FALSE(picturesInk.isEmpty());
            const QRect expected(picturesInk.topLeft() / scale, picturesInk.bottomRight() / scale);
            const QRect found = InkBox(drawn, QRect(place.topLeft() / scale, place.bottomRight() / scale));
            ASSERT_FALSE(found.isEmpty()) << "no ink in its place";
            EXPECT_NEAR(found.left(), expected.left(), kTextReach);
            EXPECT_NEAR(found.top(), expected.top(), kTextReach);
            // Draw 7.4 finds no face of the script letters' name and draws
            // them in an italic of its own, of other widths and without the
            // script's long descenders.
            if (font.family() == scriptFamily)
                continue;
            EXPECT_NEAR(found.bottom(), expected.bottom(), kTextReach);
            // Draw sets a text in its own steps of size (a "hoch" picture's
            // 37 pixels are 13.875 points): a long line may come out up to a
            // hundredth longer.
            EXPECT_NEAR(found.right(), expected.right(), kTextReach + expected.width() / 100);
        }
    }
}

}  // namespace

}  // namespace beugungsbilder
