// Axes, index letters, plane labels, basis vectors and origin markers, read
// back from the pixels of a picture that LayoutPanels has prepared.
#include "tests/support/expected_texts.hpp"
#include "render/draw_axes.hpp"

#include "core/run_errors.hpp"
#include "picture_probe.hpp"
#include "render/fonts.hpp"
#include "render/layout_panels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <cstdlib>
#include <string>
#include <vector>

namespace beugungsbilder {

namespace {

ReciprocalParameters Cell(float length, float alpha = 90, float beta = 90, float gamma = 90)
{
    return ReciprocalParameters{length, length, length, alpha, beta, gamma};
}

struct Options {
    std::int32_t factor = 1;
    bool exercise = true;
    bool axesOn = true;
    std::int32_t layer = 0;
    ReciprocalParameters reciprocal = Cell(0.1f);  // basis vectors of 30 pixels per RF
};

// A picture after LayoutPanels and DrawAxes with SMax 0.4 (Scale 300 × RF,
// limit radius 120 × RF).
struct AxesPicture {
    RunSettings settings;
    PanelLayout layout;
    Canvas canvas;

    explicit AxesPicture(const Options& options)
    {
        settings = SettingsAt(options.factor);
        settings.ExerciseMode = options.exercise;
        settings.AxesOn = options.axesOn;
        settings.LayerIndex = options.layer;
        canvas.setSize(settings.PictureWidth, settings.PictureHeight);
        LayoutPanels(settings, layout, canvas);
        DrawAxes(settings, options.reciprocal, layout, canvas);
    }
    const QImage& image() const { return canvas.image(); }
};

const std::array<QPoint, 3> kOrigins = {QPoint(133, 262), QPoint(400, 262), QPoint(667, 262)};

// The ink that the index letters add: the picture with its axes against the
// same picture without them, less whatever lies on or beside an axis line
// (each from an origin to `ends[i]` relative to it).
QImage LetterInk(const Options& options, const std::array<QPointF, 2>& ends)
{
    Options bareOptions = options;
    bareOptions.axesOn = false;
    const AxesPicture withAxes(options), bare(bareOptions);
    const auto besideAnAxis = [&](int x, int y) {
        for (const QPoint origin : kOrigins)
            for (const QPointF end : ends) {
                const QPointF d = end, p = QPointF(x - origin.x(), y - origin.y());
                const double t = std::clamp(QPointF::dotProduct(p, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
                const QPointF gap = p - t * d;
                if (std::hypot(gap.x(), gap.y()) < 1.5)
                    return true;
            }
        return false;
    };
    QImage ink(withAxes.image().size(), QImage::Format_RGB32);
    ink.fill(Qt::white);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (IsInk(withAxes.image(), x, y) && !IsInk(bare.image(), x, y) && !besideAnAxis(x, y))
                ink.setPixel(x, y, qRgb(0, 0, 0));
    return ink;
}

TEST(DrawAxes, AxesRunFromTheOriginsToTheLimitCircles)
{
    const AxesPicture picture(Options{});
    const QImage& image = picture.image();
    for (const QPoint o : kOrigins) {
        SCOPED_TRACE("origin " + std::to_string(o.x()));
        for (int x = o.x(); x <= o.x() + 120; ++x)
            ASSERT_TRUE(IsInk(image, x, o.y())) << "first axis at column " << x;
        EXPECT_TRUE(IsWhite(image, o.x() - 20, o.y()));  // a ray, not a diameter
        // 90°: the oblique axis goes straight up to the top of the circle.
        for (int y = o.y() - 120; y <= o.y(); ++y)
            ASSERT_TRUE(IsInk(image, o.x(), y)) << "oblique axis at row " << y;
        EXPECT_TRUE(IsWhite(image, o.x(), o.y() - 121));
        EXPECT_TRUE(IsWhite(image, o.x() + 1, o.y() - 60));
        EXPECT_TRUE(IsWhite(image, o.x(), o.y() + 20));
    }
}

// The letters' ink, read off the pictures and checked by eye: in the Script
// face at 22 points (29 pixels), each stands above the end of the first axis
// and to the right of the end of the oblique one.
TEST(DrawAxes, LettersStandNearTheEndsOfTheAxes)
{
    const QImage ink = LetterInk(Options{}, {QPointF(120, 0), QPointF(0, -120)});
    struct Letter {
        const char* text;
        QRect region, bounds;
    };
    const std::vector<Letter> letters = {
        // Its foot on the axis (row 262), 111 pixels right of the origin.
        {"h", QRect(193, 200, 100, 75), QRect(QPoint(244, 242), QPoint(255, 260))},
        {"h", QRect(460, 200, 100, 75), QRect(QPoint(511, 242), QPoint(522, 260))},
        {"k", QRect(727, 200, 73, 75), QRect(QPoint(778, 242), QPoint(793, 265))},
        // Beside the oblique axis (column 133, 400 or 667), about 0.95 of the
        // way up to the circle's top at row 142.
        {"k", QRect(123, 100, 60, 100), QRect(QPoint(142, 156), QPoint(157, 179))},
        {"l", QRect(390, 100, 60, 100), QRect(QPoint(406, 157), QPoint(414, 176))},
        {"l", QRect(657, 100, 60, 100), QRect(QPoint(673, 157), QPoint(681, 176))},
    };
    for (const Letter& l : letters)
        EXPECT_EQ(Describe(InkBounds(ink, l.region)), Describe(l.bounds)) << l.text << " in " << Describe(l.region);
    // Nothing else: every letter's ink lies in its region.
    int inRegions = 0;
    for (const Letter& l : letters)
        inRegions += InkCount(ink, l.region);
    EXPECT_EQ(InkCount(ink, ink.rect()), inRegions);
}

TEST(DrawAxes, ObliqueAxisFollowsItsAngle)
{
    Options options;
    options.reciprocal = Cell(0.1f, 60, 60, 60);
    const AxesPicture picture(options);
    const QImage& image = picture.image();
    for (const QPoint o : kOrigins) {
        const int dx = o.x() - 133;
        SCOPED_TRACE("origin " + std::to_string(o.x()));
        EXPECT_TRUE(IsInk(image, 193 + dx, 158));  // the end, on the circle
        EXPECT_TRUE(IsInk(image, 163 + dx, 210));  // half way
        EXPECT_TRUE(IsWhite(image, 194 + dx, 156));
        EXPECT_TRUE(IsWhite(image, 133 + dx, 200));  // nothing left of it any more
    }
    // The point at 0.95 of the axis is (190, 163); the letter hangs to its right.
    const QImage ink = LetterInk(options, {QPointF(120, 0), QPointF(60, -104)});
    EXPECT_EQ(Describe(InkBounds(ink, QRect(180, 120, 60, 100))), Describe(QRect(QPoint(199, 171), QPoint(214, 194))));
}

// Each label's ink under its circle, read off the pictures, where each was
// checked by eye to read as its label: the bounds and the number of ink
// pixels (which tell "0" from "1" where the braces make the bounds equal).
struct LabelInk {
    const char* label;
    QRect bounds;
    int count;
};

struct LabelCase {
    std::int32_t factor;
    std::int32_t layer;
    std::array<LabelInk, 3> labels;
    int top;                     // of the text's cell
    std::array<int, 3> columns;  // of the origins
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << "RF " << c.factor << ", layer " << c.layer;
}

class PlaneLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PlaneLabels, StandCentredUnderTheCircles)
{
    const LabelCase& c = GetParam();
    for (const bool axesOn : {true, false}) {
        SCOPED_TRACE(axesOn ? "axes on" : "axes off");
        Options options;
        options.factor = c.factor;
        options.layer = c.layer;
        options.axesOn = axesOn;
        const AxesPicture picture(options);
        const QImage& image = picture.image();
        const int below = 383 * c.factor;  // the rows under the circles
        for (int panel = 0; panel < 3; ++panel) {
            const LabelInk& expected = c.labels[panel];
            SCOPED_TRACE(expected.label);
            const int column = c.columns[panel];
            const QRect region(column - 130 * c.factor, below, 260 * c.factor, image.height() - below);
            const QRect ink = InkBounds(image, region);
            EXPECT_EQ(Describe(ink), Describe(expected.bounds));
            EXPECT_EQ(InkCount(image, region), expected.count);
            ASSERT_FALSE(ink.isNull());
            EXPECT_GE(ink.top(), c.top);
            EXPECT_NEAR((ink.left() + ink.right()) / 2.0, column, 3.0 * c.factor);
        }
    }
}

QRect Span(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

INSTANTIATE_TEST_SUITE_P(
    LayersAndResolutions, PlaneLabels,
    ::testing::Values(LabelCase{1, 0,
                                {LabelInk{"{hk0}", Span(110, 402, 160, 426), 322},
                                 LabelInk{"{h0l}", Span(380, 402, 424, 426), 279},
                                 LabelInk{"{0kl}", Span(647, 402, 691, 426), 291}},
                                394, {133, 400, 667}},
                      LabelCase{1, 1,
                                {LabelInk{"{hk1}", Span(110, 402, 160, 426), 292},
                                 LabelInk{"{h1l}", Span(380, 402, 424, 426), 249},
                                 LabelInk{"{1kl}", Span(647, 402, 691, 426), 261}},
                                394, {133, 400, 667}},
                      LabelCase{2, 0,
                                {LabelInk{"{hk0}", Span(220, 804, 323, 853), 1308},
                                 LabelInk{"{h0l}", Span(759, 804, 850, 853), 1147},
                                 LabelInk{"{0kl}", Span(1292, 804, 1383, 853), 1193}},
                                788, {267, 800, 1333}},
                      LabelCase{2, 1,
                                {LabelInk{"{hk1}", Span(220, 804, 323, 853), 1177},
                                 LabelInk{"{h1l}", Span(759, 804, 850, 853), 1016},
                                 LabelInk{"{1kl}", Span(1292, 804, 1383, 853), 1062}},
                                788, {267, 800, 1333}}));

TEST(DrawAxes, OriginMarkersOnlyOnTheZeroLayer)
{
    for (const std::int32_t layer : {0, 1}) {
        Options options;
        options.axesOn = false;
        options.layer = layer;
        const AxesPicture picture(options);
        for (const QPoint o : kOrigins) {
            const QRect ink = InkBounds(picture.image(), QRect(o.x() - 20, o.y() - 20, 41, 41));
            if (layer == 0) {
                EXPECT_EQ(ink, QRect(QPoint(o.x() - 5, o.y() - 5), QPoint(o.x() + 5, o.y() + 5))) << Describe(ink);
                EXPECT_TRUE(IsWhite(picture.image(), o.x(), o.y()));  // hollow
            } else {
                EXPECT_TRUE(ink.isNull()) << Describe(ink);
            }
        }
    }
}

TEST(DrawAxes, WithoutAxesOnlyLabelsAndMarkersAreDrawn)
{
    Options options;
    options.axesOn = false;
    const AxesPicture picture(options);
    RunSettings settings = SettingsAt(1);
    Canvas circlesOnly;
    circlesOnly.setSize(800, 500);
    PanelLayout layout;
    LayoutPanels(settings, layout, circlesOnly);

    // Everything DrawAxes added lies in a marker or under the circles.
    const QImage& image = picture.image();
    for (int y = 0; y < 383; ++y)
        for (int x = 0; x < 800; ++x)
            if (image.pixel(x, y) != circlesOnly.image().pixel(x, y)) {
                bool inMarker = false;
                for (const QPoint o : kOrigins)
                    inMarker = inMarker || (std::abs(x - o.x()) <= 5 && std::abs(y - o.y()) <= 5);
                ASSERT_TRUE(inMarker) << "drawn at " << x << "," << y;
            }
    for (const QPoint o : kOrigins) {
        EXPECT_TRUE(IsInk(image, o.x() + 5, o.y()));
        EXPECT_GT(InkCount(image, QRect(o.x() - 40, 394, 81, 40)), 0);
    }
    EXPECT_TRUE(picture.canvas.brushClear());
}

TEST(DrawAxes, TheBrushTurnsClearBeforeTheFirstLabelEvenWithoutAxes)
{
    // A black patch where the first label goes: a solid brush would paint the
    // label's cell white over it.
    RunSettings settings = SettingsAt(1);
    settings.AxesOn = false;
    Canvas canvas;
    PanelLayout layout;
    LayOutPicture(settings, canvas, layout);
    canvas.setBrushColor(Qt::black);
    canvas.fillRect(100, 390, 170, 440);
    canvas.setBrushColor(Qt::white);
    DrawAxes(settings, Cell(0.1f), layout, canvas);
    EXPECT_EQ(InkCount(canvas.image(), QRect(100, 390, 70, 50)), 70 * 50);
}

TEST(DrawAxes, BasisVectorsAreThreePixelsWideInTheSolutionOnly)
{
    for (const std::int32_t factor : {1, 2}) {
        for (const bool exercise : {true, false}) {
            SCOPED_TRACE("RF " + std::to_string(factor) + (exercise ? " Aufgabe" : " Lösung"));
            Options options;
            options.factor = factor;
            options.exercise = exercise;
            const AxesPicture picture(options);
            const QImage& image = picture.image();
            const int length = 30 * factor;
            const std::array<QPoint, 3> origins = factor == 1 ? kOrigins
                                                              : std::array<QPoint, 3>{QPoint(267, 524), QPoint(800, 524),
                                                                                      QPoint(1333, 524)};
            for (const QPoint o : origins) {
                // Along the first axis, clear of the marker.
                const QRect along(o.x() + 7, o.y() - 3, length - 8, 7);
                const QRect alongInk = InkBounds(image, along);
                // And up the oblique (90°) axis.
                const QRect up(o.x() - 3, o.y() - length + 1, 7, length - 8);
                const QRect upInk = InkBounds(image, up);
                if (exercise) {
                    EXPECT_EQ(alongInk.height(), 1) << Describe(alongInk);
                    EXPECT_EQ(upInk.width(), 1) << Describe(upInk);
                } else {
                    EXPECT_EQ(alongInk, QRect(o.x() + 7, o.y() - 1, length - 8, 3)) << Describe(alongInk);
                    EXPECT_EQ(upInk, QRect(o.x() - 1, o.y() - length + 1, 3, length - 8)) << Describe(upInk);
                    EXPECT_TRUE(IsInk(image, o.x() + length, o.y() + 1));  // to the vector's end
                    EXPECT_TRUE(IsWhite(image, o.x() + length + 3, o.y() + 1));
                }
                // The markers come after the vectors, with a 1-pixel pen again.
                EXPECT_TRUE(IsInk(image, o.x(), o.y() + 5));
                EXPECT_TRUE(IsWhite(image, o.x(), o.y() + 6));
                EXPECT_TRUE(IsWhite(image, o.x(), o.y() + 4));
            }
            EXPECT_EQ(picture.canvas.penWidth(), 1);
            EXPECT_EQ(picture.canvas.penColor(), QColor(Qt::black));
            EXPECT_TRUE(picture.canvas.brushClear());
            EXPECT_EQ(picture.canvas.fontName(), kScriptFontName);
            EXPECT_EQ(picture.canvas.fontSize(), 22 * factor);
        }
    }
}

TEST(DrawAxes, BasisVectorsLongerThanTheLimitReachBeyondTheCircle)
{
    Options options;
    options.exercise = false;
    options.reciprocal = Cell(0.6f);  // 180 pixels against a radius of 120
    const AxesPicture picture(options);
    const QImage& image = picture.image();
    for (int x = 260; x <= 313; ++x)  // past panel 1's circle and into panel 2's
        ASSERT_TRUE(IsInk(image, x, 263)) << x;
    EXPECT_TRUE(IsWhite(image, 316, 263));
    EXPECT_TRUE(IsInk(image, 133, 82));  // the oblique one, above the circle
}

TEST(DrawAxes, BasisVectorsBeyondTheIntegerRangeEndTheRun)
{
    struct Case {
        float length;
        const char* error;
    };
    // × Scale 300: beyond 2^31, and beyond 2^63.
    for (const Case c : {Case{1e8f, expected_text::kRangeCheck}, Case{1e17f, expected_text::kInvalidFloatOperation}}) {
        RunSettings settings = SettingsAt(1);
        settings.ExerciseMode = false;
        Canvas canvas;
        PanelLayout layout;
        LayOutPicture(settings, canvas, layout);
        try {
            DrawAxes(settings, Cell(c.length), layout, canvas);
            ADD_FAILURE() << c.length << " was drawn";
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), c.error) << c.length;
        }
        // What came before the faulting coordinate stays drawn.
        EXPECT_TRUE(IsInk(canvas.image(), 200, 262));
        EXPECT_GT(InkCount(canvas.image(), QRect(90, 394, 90, 40)), 0);
    }
}

}  // namespace

}  // namespace beugungsbilder
