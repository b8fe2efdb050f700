// The canvas's recording: replayed on a fresh picture it draws exactly the
// canvas's pixels, whatever the drawing before it left, so a PDF or SVG drawn
// from it holds everything the picture shows.
#include "picture_probe.hpp"
#include "render/canvas.hpp"
#include "render/draw_annotation.hpp"
#include "render/draw_axes.hpp"
#include "render/draw_spots.hpp"
#include "render/fonts.hpp"
#include "render/layout_panels.hpp"
#include "render/picture_recording.hpp"
#include "render/picture_resolution.hpp"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

namespace beugungsbilder {

namespace {

QImage Replayed(const PictureRecording& recording)
{
    QImage image(recording.size(), QImage::Format_RGB32);
    // Qt turns point sizes into pixels by the image's dots per metre, so the replay needs the
    // picture's own resolution for its text to come out the size the canvas drew it.
    image.setDotsPerMeterX(kPictureDotsPerMeter);
    image.setDotsPerMeterY(kPictureDotsPerMeter);
    image.fill(Qt::black);  // the replay must paint its own white ground
    QPainter painter(&image);
    recording.replay(painter, PaintTarget::Pixels);
    painter.end();
    return image;
}

// A whole picture as a run draws it, on the canvas as it is.
void DrawRun(Canvas& canvas, std::int32_t factor, bool exercise, const std::string& freeText)
{
    RunSettings settings = SettingsAt(factor);
    settings.ExerciseMode = exercise;
    settings.StructureNumber = 3;
    canvas.setSize(settings.PictureWidth, settings.PictureHeight);
    PanelLayout layout;
    LayoutPanels(settings, layout, canvas);
    ReflectionList list;
    // Forty reflections on a grid of 8 columns by 5 rows, 20 pixels apart per resolution step,
    // about the first panel's centre; i = 0 at factor 1 lands at (133 − 80, 250 − 40) = (53, 210).
    // Amplitudes cycle through 1 to 7.
    for (int i = 0; i < 40; ++i) {
        list.Amplitude[i] = 1.0f + static_cast<float>(i % 7);
        list.PixelX[i] = settings.PictureWidth / 6 + (i % 8 - 4) * 20 * factor;
        list.PixelY[i] = settings.PictureHeight / 2 + (i / 8 - 2) * 20 * factor;
        // Kept equal to the slots filled so far, so the list ends with all 40.
        list.ReflectionCount = i + 1;
    }
    float maxSpotRadius = 0;
    const ReciprocalParameters reciprocal{0.08386f, 0.06448f, 0.05591f, 90, 70, 90};
    // The steps go in the run's order: the layout's clearing first, then spots, axes and
    // annotation drawn over it.
    DrawSpots(settings, list, 0.05591f, layout, maxSpotRadius, canvas);
    DrawAxes(settings, reciprocal, layout, canvas);
    DrawAnnotation(settings, reciprocal, LatticeParameters{900, 1100, 1350, 90, 110, 90}, layout,
                   "monoklin        302 P121    ", freeText, canvas);
}

TEST(PictureRecording, ReplaysToTheCanvasPixelsAfterAnyHistory)
{
    // Each case draws onto a fresh canvas; the history before the last whole fill is what the
    // replay must not depend on.
    const struct {
        const char* name;
        std::function<void(Canvas&)> draw;
    } cases[] = {
        {"one run in Lösung", [](Canvas& c) { DrawRun(c, 1, false, "Text"); }},
        {"high resolution Aufgabe", [](Canvas& c) { DrawRun(c, 2, true, ""); }},
        {"a second run over the first",
         [](Canvas& c) {
             DrawRun(c, 1, false, "erste");
             DrawRun(c, 1, true, "zweite");
         }},
        {"a run stopped after its limit circles, over a complete one",
         [](Canvas& c) {
             // A negative SMax still lays out the same circles, so this run clears the picture and
             // stops with only its limit circles over the earlier complete one.
             DrawRun(c, 1, true, "erste");
             RunSettings settings = SettingsAt(1, -0.4f);
             PanelLayout layout;
             LayoutPanels(settings, layout, c);
         }},
        {"plain operations without a whole fill, text on a solid ground",
         [](Canvas& c) {
             // No call here fills the whole picture, so the recording must still carry the
             // canvas's initial ground for the black replay ground to be covered.
             c.setSize(120, 80);
             c.setBrushColor(Qt::yellow);
             c.fillRect(10, 10, 50, 40);
             c.setPenWidth(3);
             c.moveTo(5, 70);
             c.lineTo(110, 5);
             c.setPenWidth(1);
             c.setBrushClear();
             c.ellipse(60, 20, 100, 60);
             c.setBrushColor(Qt::cyan);
             c.setFontName(kSansFontName);
             c.setFontSize(12);
             c.textOut(20, 45, "Zäh©");
             c.setFontName(kSymbolFontName);
             // The symbol text is drawn at wherever the canvas reports its pen after the first
             // text.
             c.textOut(c.penPosition().x(), c.penPosition().y(), "©");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        c.draw(canvas);
        const QImage& pixels = canvas.image();
        // FirstDifference reads both images over the canvas's rectangle, so a size mismatch has to
        // stop the case before it.
        ASSERT_EQ(canvas.recording().size(), pixels.size());
        const QImage replayed = Replayed(canvas.recording());
        const QPoint first = FirstDifference(pixels, replayed, pixels.rect());
        EXPECT_EQ(first, QPoint(-1, -1)) << "first differing pixel";
    }
}

TEST(PictureRecording, StartsAgainWithANewSizeAndWithEachWholeFill)
{
    Canvas canvas;
    DrawRun(canvas, 1, false, "erste");
    const std::size_t oneRun = canvas.recording().operations().size();
    DrawRun(canvas, 1, false, "erste");
    // The second run covers the first entirely, so only its own operations stay.
    EXPECT_EQ(canvas.recording().operations().size(), oneRun);
    // LayoutPanels' fill of the whole picture is where the recording starts again.
    ASSERT_TRUE(std::holds_alternative<FillOperation>(canvas.recording().operations().front()));

    // A fill that leaves a strip uncovered keeps what is under it.
    canvas.setBrushColor(Qt::white);
    // On the 800 × 500 picture this leaves row 499 uncovered, so nothing is dropped and the fill
    // is appended.
    canvas.fillRect(0, 0, 800, 499);
    EXPECT_EQ(canvas.recording().operations().size(), oneRun + 1);

    // A new size empties the recording and gives it that size.
    canvas.setSize(1600, 1000);
    EXPECT_TRUE(canvas.recording().operations().empty());
    EXPECT_EQ(canvas.recording().size(), QSize(1600, 1000));

    // An empty picture draws and records nothing.
    canvas.setSize(800, 0);
    canvas.ellipse(1, 1, 9, 9);
    canvas.textOut(1, 1, "Z");
    EXPECT_TRUE(canvas.recording().operations().empty());
}

}  // namespace

}  // namespace beugungsbilder
