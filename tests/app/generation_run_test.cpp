#include "window_fixture.hpp"

#include "tests/support/expected_texts.hpp"

#include "crystal/structure.hpp"

#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace beugungsbilder {

namespace {

using GenerationRun = WindowTest;

TEST_F(GenerationRun, DefaultRunPublishesThePicture)
{
    generate();
    ASSERT_TRUE(messages.empty()) << (messages.errorReports.empty() ? messages.runMessages.front().toStdString()
                                                                    : messages.errorReports.front().toStdString());
    const QImage published = clipboardImage();
    EXPECT_EQ(published.size(), QSize(800, 500));
    EXPECT_EQ(image()->size(), QSize(800, 500));
    EXPECT_EQ(image()->pixmap().size(), QSize(800, 500));
    EXPECT_TRUE(notice()->isVisible());

    // The reciprocal cell of the default monoclinic cell at Mo Kα1.
    const QStringList expected = {"0.08386", "0.06448", "0.05591", " 90.0", " 70.0", " 90.0"};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(reciprocalCell(row), expected[row]) << row;
    // Monoclinic forces α and γ to the texts they already hold.
    EXPECT_EQ(cell(3), "90.0");
    EXPECT_EQ(cell(5), "90.0");
}

TEST_F(GenerationRun, HighResolutionDoublesThePictureAndScrolls)
{
    chooseHighResolution();
    generate();
    ASSERT_TRUE(messages.empty());
    EXPECT_EQ(clipboardImage().size(), QSize(1600, 1000));
    EXPECT_EQ(image()->size(), QSize(1600, 1000));
    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QApplication::processEvents();
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

TEST_F(GenerationRun, LimitWithDecimalCommaIsRejectedAndChangesNothing)
{
    generate();
    ASSERT_TRUE(messages.empty());
    const QImage before = image()->pixmap().toImage();

    selectGroup("kubisch ");
    setCell(1, "123");
    limitEdit()->setText("0,4");
    freeTextEdit()->setText("neu");
    generate();
    ASSERT_EQ(messages.errorReports.size(), 1u);
    EXPECT_EQ(messages.errorReports[0], QString::fromStdString(expected_text::Reported(expected_text::NotAFloat("0,4"))));
    EXPECT_TRUE(messages.runMessages.empty());
    EXPECT_EQ(cell(1), "123");  // the cubic constraint was not reached
    EXPECT_EQ(image()->pixmap().toImage(), before);
    EXPECT_TRUE(notice()->isVisible());

    // The window keeps working: a valid limit gives a picture again.
    limitEdit()->setText(" 0.4 ");
    generate();
    EXPECT_EQ(messages.errorReports.size(), 1u);
    EXPECT_EQ(cell(1), "900");
}

TEST_F(GenerationRun, NoSelectedGroupStopsAfterTheStructureWasDrawn)
{
    structureNumberEdit()->setText("7");
    groups()->setCurrentIndex(-1);
    generate();
    ASSERT_EQ(messages.runMessages.size(), 1u);
    EXPECT_EQ(messages.runMessages[0], expected_text::kNoGroup);
    EXPECT_TRUE(messages.errorReports.empty());
    EXPECT_FALSE(notice()->isVisible());
    EXPECT_TRUE(clipboardImage().isNull());

    RandomState seeded = 0;
    AtomSites sites;
    SeedStructure(7, seeded, sites);
    EXPECT_EQ(form->runState().random, seeded);
    EXPECT_EQ(form->runState().sites.SiteX[0], sites.SiteX[0]);
}

TEST_F(GenerationRun, BadCellStopsWithItsMessageAndKeepsTheForcedCells)
{
    generate();
    ASSERT_TRUE(messages.empty());
    const QString shownBefore = reciprocalCell(0);

    selectGroup("hexagonal       168");
    setCell(0, "500");
    setCell(2, "90,0");
    generate();
    ASSERT_EQ(messages.runMessages.size(), 1u);
    EXPECT_EQ(messages.runMessages[0], QString::fromStdString(expected_text::NotACellNumber("90,0")));
    EXPECT_EQ(cell(1), "500");    // forced before reading
    EXPECT_EQ(cell(5), "120.0");  // forced before reading
    EXPECT_EQ(cell(2), "90,0");   // the user's text stays for correcting
    EXPECT_EQ(reciprocalCell(0), shownBefore);
    EXPECT_TRUE(groups()->currentText().startsWith("hexagonal       168"));
}

TEST_F(GenerationRun, RunTimeErrorAfterACompleteRunKeepsTheEarlierPicture)
{
    generate();
    ASSERT_TRUE(messages.empty());
    const QImage before = clipboardImage();
    setCell(4, "0");  // β = 0: the reciprocal cell divides by zero
    generate();
    ASSERT_EQ(messages.errorReports.size(), 1u);
    EXPECT_EQ(messages.errorReports[0], QString::fromStdString(expected_text::Reported(expected_text::kFloatDivisionByZero)));
    EXPECT_EQ(reciprocalCell(4), " 70.0");
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_EQ(clipboardImage(), before);
}

}  // namespace

namespace {

TEST_F(GenerationRun, ReadsThePresentationOptionsIntoTheSettings)
{
    const struct {
        int resolution, wavelength, presentation, layer;
        bool axesChecked;
        const char* structure;
        int factor;
        float lambda;
        bool exercise, axesOn;
        int layerIndex, structureNumber;
    } cases[] = {
        {0, 0, 0, 0, true, "1", 1, 70.926f, true, true, 0, 1},
        {1, 1, 0, 1, false, "$A", 2, 154.051f, true, false, 1, 10},
        {0, 0, 1, 0, false, "-7x", 1, 70.926f, false, true, 0, 7},  // "Lösung" draws axes regardless
        {1, 0, 1, 1, true, "12abc", 2, 70.926f, false, true, 1, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.structure);
        resolutionItem(c.resolution)->setChecked(true);
        wavelengthItem(c.wavelength)->setChecked(true);
        presentationItem(c.presentation)->setChecked(true);
        layerItem(c.layer)->setChecked(true);
        axesCheckBox()->setChecked(c.axesChecked);
        structureNumberEdit()->setText(c.structure);
        generate();
        ASSERT_TRUE(messages.empty());
        const RunSettings& s = form->runState().settings;
        EXPECT_EQ(s.ResolutionFactor, c.factor);
        EXPECT_EQ(s.PictureWidth, 800 * c.factor);
        EXPECT_EQ(s.PictureHeight, 500 * c.factor);
        EXPECT_EQ(s.Wavelength, c.lambda);
        EXPECT_EQ(s.ExerciseMode, c.exercise);
        EXPECT_EQ(s.AxesOn, c.axesOn);
        EXPECT_EQ(s.LayerIndex, c.layerIndex);
        EXPECT_EQ(s.StructureNumber, c.structureNumber);
        EXPECT_EQ(clipboardImage().size(), QSize(800 * c.factor, 500 * c.factor));
    }
}

// A limit of 0 divides by zero in the layout's first step, before the
// picture is cleared: the canvas still holds the last run's picture.
TEST_F(GenerationRun, LimitOfZeroStopsBeforeThePictureIsCleared)
{
    generate();
    ASSERT_TRUE(messages.empty());
    const QImage published = clipboardImage();
    const QImage canvas = form->runState().patternBitmap->image().copy();
    limitEdit()->setText("0");
    generate();
    ASSERT_EQ(messages.errorReports.size(), 1u);
    EXPECT_EQ(messages.errorReports[0], QString::fromStdString(expected_text::Reported(expected_text::kFloatDivisionByZero)));
    EXPECT_EQ(form->runState().patternBitmap->image(), canvas);
    EXPECT_EQ(clipboardImage(), published);
}

// A tiny or a negative limit keeps no reflection: the layout clears the
// picture and draws the three limit circles, and the spots' scaling divides
// by zero. The canvas then holds the circles and nothing else; what was
// published stays.
TEST_F(GenerationRun, LimitsThatKeepNoReflectionStopAfterTheCircles)
{
    // At 800 × 500 the circles have the radius 0.15 × 800 = 120 about
    // (800/6, 500/2.1), (400, 500/2.1) and (5 × 800/6, 500/2.1), y upward.
    const double radius = 120, centreRow = 500 - 500 / 2.1;
    const double centreColumns[] = {800.0 / 6, 400, 800.0 / 6 * 5};
    const auto nearACircle = [&](int column, int row) {
        for (const double centre : centreColumns)
            if (std::fabs(std::hypot(column - centre, row - centreRow) - radius) < 2)
                return true;
        return false;
    };
    generate();
    ASSERT_TRUE(messages.empty());
    const QImage published = clipboardImage();
    for (const char* limit : {"0.001", "-0.4"}) {
        SCOPED_TRACE(limit);
        messages.errorReports.clear();
        limitEdit()->setText(limit);
        generate();
        ASSERT_EQ(messages.errorReports.size(), 1u);
        EXPECT_EQ(messages.errorReports[0],
                  QString::fromStdString(expected_text::Reported(expected_text::kFloatDivisionByZero)));
        EXPECT_EQ(clipboardImage(), published);

        const QImage canvas = form->runState().patternBitmap->image();
        ASSERT_EQ(canvas.size(), QSize(800, 500));
        int onCircles = 0, elsewhere = 0;
        for (int row = 0; row < canvas.height(); ++row)
            for (int column = 0; column < canvas.width(); ++column)
                if (qGray(canvas.pixel(column, row)) < 128)
                    ++(nearACircle(column, row) ? onCircles : elsewhere);
        EXPECT_EQ(elsewhere, 0);
        // A one-pixel outline of radius 120 takes 4√2 × 120 ≈ 680 pixels.
        EXPECT_GT(onCircles, 3 * 640);
    }
}

}  // namespace

namespace {

// a = c at β 179°: the middle plane's spots through the origin lie on a line
// whose column moves by one from row to row. All of them must be drawn, the
// upper half (−1 0 1) to (−11 0 11) included.
TEST_F(GenerationRun, KeepsEveryReflectionOfAPlaneNearlyEdgeOn)
{
    const char* cells[] = {"900", "1100", "900", "90", "179", "90"};
    for (int row = 0; row < 6; ++row)
        setCell(row, cells[row]);
    limitEdit()->setText("0.9");
    generate();
    ASSERT_TRUE(messages.empty());

    const RunState& state = form->runState();
    ReflectionList literal;
    CollectReflectionsLiteral(EnumerationSettingsOf(state.settings), state.reciprocal, state.layout, state.sites, literal);
    ASSERT_EQ(state.reflections.ReflectionCount, 74);
    ASSERT_EQ(literal.ReflectionCount, 74);
    for (std::size_t i = 0; i < 74; ++i) {
        EXPECT_EQ(state.reflections.PixelX[i], literal.PixelX[i]) << i;
        EXPECT_EQ(state.reflections.PixelY[i], literal.PixelY[i]) << i;
        EXPECT_EQ(state.reflections.Amplitude[i], literal.Amplitude[i]) << i;
    }
}

}  // namespace

}  // namespace beugungsbilder
