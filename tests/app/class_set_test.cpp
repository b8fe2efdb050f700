// A class set: the range of structure numbers as typed, the runs on a state
// of their own that stop as the window's run would, and the pages of the PDF,
// each holding the very picture "Bilder generieren" publishes for its number.
#include "picture_comparison.hpp"
#include "tests/support/expected_texts.hpp"
#include "tests/support/plain_run_controls.hpp"

#include "app/class_set.hpp"
#include "app/class_set_pages.hpp"
#include "app/printing.hpp"
#include "core/run_errors.hpp"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QtMath>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

// Failing comparisons of Qt's strings print the text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace beugungsbilder {

namespace {

// Each case reads the two texts as the structure field would and checks both the range and the
// German problem text; a valid reading has an empty problem, a rejected one no range.
TEST(ClassSetRange, TypedAsTheStructureFieldTakesAWholeNumber)
{
    // The cases cover spaces, the $ and 0x forms ($A = 10, 0x14 = 20), signs, the int32 edge
    // (2147483648 fails), a reversed range and the 1000-sheet cap: 1 to 1001 is 1001 sheets, and
    // the whole int32 range is 2147483647 − (−2147483648) + 1 = 4294967296, a count that does not
    // fit in 32 bits.
    const struct {
        const char* from;
        const char* to;
        std::optional<ClassSetRange> range;
        const char* problem;
    } cases[] = {
        {"1", "30", ClassSetRange{1, 30}, ""},
        {" 5 ", "5", ClassSetRange{5, 5}, ""},
        {"$A", "0x14", ClassSetRange{10, 20}, ""},
        {"-3", "+3", ClassSetRange{-3, 3}, ""},
        {"1", "1000", ClassSetRange{1, 1000}, ""},
        {"2147483640", "2147483647", ClassSetRange{2147483640, 2147483647}, ""},
        {"", "30", std::nullopt, "Bitte bei „Strukturnummern von“ eine ganze Zahl eingeben."},
        {"1", "  ", std::nullopt, "Bitte bei „bis“ eine ganze Zahl eingeben."},
        {"abc", "30", std::nullopt, "„abc“ bei „Strukturnummern von“ ist keine ganze Zahl."},
        {"1", "12abc", std::nullopt, "„12abc“ bei „bis“ ist keine ganze Zahl."},
        {"1.5", "3", std::nullopt, "„1.5“ bei „Strukturnummern von“ ist keine ganze Zahl."},
        {"1", "2147483648", std::nullopt, "„2147483648“ bei „bis“ ist keine ganze Zahl."},
        {"31", "30", std::nullopt, "Die erste Strukturnummer (31) ist größer als die letzte (30)."},
        {"1", "1001", std::nullopt, "Ein Klassensatz hat höchstens 1000 Arbeitsblätter; von 1 bis 1001 wären es 1001."},
        {"-2147483648", "2147483647", std::nullopt,
         "Ein Klassensatz hat höchstens 1000 Arbeitsblätter; von -2147483648 bis 2147483647 wären es 4294967296."},
    };
    // EXPECT rather than ASSERT, so one wrong reading does not hide the others.
    for (const auto& c : cases) {
        // The table has no case names, so the trace names the typed pair.
        SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
        const ClassSetRangeReading reading =
            ReadClassSetRange(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(reading.range, c.range);
        EXPECT_EQ(reading.problem, QString::fromUtf8(c.problem));
    }
}

// Thirty numbers from the window's own, cut at the int32 maximum: 2147483600 + 29 = 2147483629
// fits, while 2147483647 leaves a single sheet.
TEST(ClassSetRange, ThirtyFromTheWindowsNumberAndItsCount)
{
    EXPECT_EQ(DefaultClassSetRange(1), (ClassSetRange{1, 30}));
    // A negative start counts the same way: −5 + 29 = 24.
    EXPECT_EQ(DefaultClassSetRange(-5), (ClassSetRange{-5, 24}));
    EXPECT_EQ(DefaultClassSetRange(2147483600), (ClassSetRange{2147483600, 2147483629}));
    EXPECT_EQ(DefaultClassSetRange(2147483647), (ClassSetRange{2147483647, 2147483647}));
    // Singular for one sheet, plural for thirty.
    EXPECT_EQ(SheetCountText(30), QStringLiteral("30 Arbeitsblätter"));
    EXPECT_EQ(SheetCountText(1), QStringLiteral("1 Arbeitsblatt"));
}

// The plain controls' inputs, to tell whether anything changed them.
std::string InputsOf(const PlainRunControls& c)
{
    // The '|' between fields keeps neighbours apart, so limit "0" with structure "4" differs from
    // limit "" with "04"; one string comparison then shows whether any input changed.
    std::string inputs = std::to_string(c.wavelength) + "|" + std::to_string(c.resolution) + "|" +
                         std::to_string(c.presentation) + "|" + std::to_string(c.layer) + "|" +
                         std::to_string(c.axes) + "|" + c.limit + "|" + c.structureNumber + "|" + c.text + "|" +
                         std::to_string(c.group);
    // Both cell lists count, since cells are what a run could write back into the window.
    for (const std::string& cell : c.cells)
        inputs += "|" + cell;
    for (const std::string& cell : c.reciprocalCells)
        inputs += "|" + cell;
    return inputs;
}

// Each case spoils one input so that every number of the set stops the same way; the set must
// carry that stop, no sheets, and the controls as they were.
TEST(ClassSetRuns, StopAtTheFirstRunThatStopsWithItsBox)
{
    using Kind = ClassSetStop::Kind;
    const struct {
        const char* name;
        void (*enter)(PlainRunControls&);
        // RunMessage cases stop before generation (no group, an unreadable cell); ErrorReport
        // cases carry the run's error box, here for a comma decimal and for a zero limit.
        Kind kind;
        std::string text;
    } cases[] = {
        {"no group", [](PlainRunControls& c) { c.group = -1; }, Kind::RunMessage, expected_text::kNoGroup},
        {"a cell", [](PlainRunControls& c) { c.cells[1] = "11OO"; }, Kind::RunMessage,
         expected_text::NotACellNumber("11OO")},
        {"limit text", [](PlainRunControls& c) { c.limit = "0,4"; }, Kind::ErrorReport,
         expected_text::Reported(expected_text::NotAFloat("0,4"))},
        {"zero limit", [](PlainRunControls& c) { c.limit = "0"; }, Kind::ErrorReport,
         expected_text::Reported(expected_text::kFloatDivisionByZero)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window per case, so one case's spoiled input does not carry into the next.
        WindowlessRun window;
        c.enter(window.controls);
        const std::string before = InputsOf(window.controls);
        // Thirty numbers with solutions, every one of which would stop.
        const ClassSet set = MakeClassSet(window.controls, {1, 30}, true);
        ASSERT_TRUE(set.stop);
        EXPECT_EQ(set.stop->kind, c.kind);
        // Every number stops here alike: the box is the run's own, word for word.
        EXPECT_EQ(set.stop->text, QString::fromStdString(c.text));
        // A stopped set hands back no sheets at all.
        EXPECT_TRUE(set.sheets.empty());
        // The spoiled input itself survives: the runs leave the window's controls alone.
        EXPECT_EQ(InputsOf(window.controls), before);
    }
}

// The injected run stops only for number 5; the set must report it as an ErrorReport that names
// the number, whether 5 starts the set or comes later.
TEST(ClassSetRuns, AStopThatDependsOnTheNumberNamesIt)
{
    WindowlessRun window;
    const std::string before = InputsOf(window.controls);
    std::vector<std::string> numbersRun;
    // A run that stops for structure number 5 only, the others as usual.
    const auto stopsAtFive = [&](RunState& state, RunControls& controls) {
        numbersRun.push_back(controls.structureNumberText());
        if (controls.structureNumberText() == "5")
            throw RunTimeError(expected_text::kIntegerOverflow);
        RunGeneration(state, controls);
    };
    for (const std::int32_t first : {3, 5}) {
        SCOPED_TRACE(first);
        numbersRun.clear();
        // The empty {} leaves the progress callback unset, so the injected run can be passed.
        const ClassSet set = MakeClassSet(window.controls, {first, 9}, true, {}, stopsAtFive);
        ASSERT_TRUE(set.stop);
        EXPECT_EQ(set.stop->kind, ClassSetStop::Kind::ErrorReport);
        // The run's own message, a blank line, then the number at which the set stopped.
        EXPECT_EQ(set.stop->text, QStringLiteral("Integerüberlauf.\n\nDer Klassensatz hielt bei Struktur Nr. 5 an."));
        EXPECT_TRUE(set.sheets.empty());
        // Nothing after the stop but, at the set's first number, one look at its neighbour.
        const std::vector<std::string> expected =
            first == 3 ? std::vector<std::string>{"3", "3", "4", "4", "5"} : std::vector<std::string>{"5", "6"};
        // From 3, numbers 3 and 4 each run twice before 5 stops and nothing follows. From 5 the
        // first run stops and a single run of 6 follows; since 6 goes through, the stop is the
        // number's own and is named, unlike the stops of StopAtTheFirstRunThatStopsWithItsBox,
        // where every number stops alike.
        EXPECT_EQ(numbersRun, expected);
    }
    // Neither set changed the window's inputs.
    EXPECT_EQ(InputsOf(window.controls), before);
}

// The progress callback returns whether to go on; once it returns false the set ends as cancelled.
TEST(ClassSetRuns, CancellingEndsWithoutSheets)
{
    WindowlessRun window;
    std::vector<std::int64_t> told;
    // Four numbers with solutions make a total of 8, two steps per number, as the recorded runs
    // above show.
    const ClassSet set = MakeClassSet(window.controls, {1, 4}, true, [&](std::int64_t done, std::int64_t total) {
        told.push_back(done);
        EXPECT_EQ(total, 8);
        // done < 3 is false at done = 3, so the callback sees 0, 1, 2, 3 and the set stops there.
        return done < 3;
    });
    ASSERT_TRUE(set.stop);
    EXPECT_EQ(set.stop->kind, ClassSetStop::Kind::Cancelled);
    // Sheets made before the cancel are not kept either.
    EXPECT_TRUE(set.sheets.empty());
    EXPECT_EQ(told, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

// The window's forced cells go back into its grid after a run; a class set's
// runs must leave the grid as typed.
TEST(ClassSetRuns, LeaveTheWindowsInputsAsTheyAre)
{
    WindowlessRun window;
    // Fm-3m is cubic, so a run forces the typed 500/600/700 and 80/85/95 cell to cubic values;
    // those forced values must not reach the controls.
    window.controls.group = FindGroup(window.controls, "225 FM-3M");
    ASSERT_GE(window.controls.group, 0);
    window.controls.cells = {"500", "600", "700", "80", "85", "95"};
    const std::string before = InputsOf(window.controls);
    // Without solutions, two numbers still give two sheets.
    const ClassSet set = MakeClassSet(window.controls, {1, 2}, false);
    ASSERT_FALSE(set.stop);
    ASSERT_EQ(set.sheets.size(), 2u);
    EXPECT_EQ(InputsOf(window.controls), before);
    // Without solutions, a sheet's solution recording stays empty.
    EXPECT_TRUE(set.sheets[0].solution.operations().empty());
}

// --- the pages ---

struct Paper {
    PaperFormat format;
    double widthMm, heightMm;
    // The size line pdfinfo prints: 210 × 297 mm is 595 × 842 pt at 72 pt per inch, and Letter,
    // 8.5 × 11 in, is 612 × 792 pt.
    const char* pdfinfoSize;
};
constexpr Paper kA4{PaperFormat::A4, 210, 297, "595 x 842 pts (A4)"};
constexpr Paper kLetter{PaperFormat::Letter, 215.9, 279.4, "612 x 792 pts (letter)"};

// The design of the pages in millimetres: 2 cm margins, an 8 mm band for the
// line above each picture, the picture at the full width between the
// margins, the solutions in the two halves between top and bottom margin.
constexpr double kMarginMm = 20, kBandMm = 8;

// -f and -l choose the first and last page, and "-" sends the text to standard output, which
// RunTool returns.
QString PdfText(const QString& pdf, int page)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), pdf, QStringLiteral("-")});
}

// The smallest rectangle holding every pixel IsInkPixel accepts; with no ink it stays a null
// QRect, since the first |= simply takes the one-pixel rectangle.
QRect InkBoundsOf(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInkPixel(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The picture a run of "Bilder generieren" publishes for the number.
PublishedPicture Published(const PlainRunControls& window, std::int32_t number, int presentation)
{
    // A separate run on a copy of the window's controls, so the picture is the one "Bilder
    // generieren" would publish for that number.
    WindowlessRun run;
    run.controls = window;
    run.controls.structureNumber = std::to_string(number);
    // The exercise pages compare against presentation 0, the solution pages against 1.
    run.controls.presentation = presentation;
    run.Generate();
    return run.state.published;
}

// pages is the expected page count: one per sheet plus, with solutions, one page per two sheets,
// rounded up. Three sheets give 3 + 2 = 5, two give 2 + 1 = 3, and without solutions two sheets
// give 2.
struct PageCase {
    const char* name;
    Paper paper;
    // The picture is 800 × (item + 1) pixels wide.
    int resolution;  // item of "Auflösung"
    int layer;
    ClassSetRange range;
    bool solutions;
    int pages;
};

// Names the case in gtest's output instead of a dump of its bytes.
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class ClassSetPages : public ::testing::TestWithParam<PageCase> {};

// Builds the set, writes its PDF, then checks it with the poppler tools: page count and size, no
// raster image, each page's text, and each picture rendered back against the published one.
TEST_P(ClassSetPages, HoldThePublishedPicturesWithTheirLines)
{
    const PageCase& c = GetParam();
    WindowlessRun window;
    window.controls.resolution = c.resolution;
    window.controls.layer = c.layer;
    // The ö checks that non-ASCII task text reaches the page as text.
    window.controls.text = "Bestimme die Auslöschungen";
    const ClassSet set = MakeClassSet(window.controls, c.range, c.solutions);
    ASSERT_FALSE(set.stop);
    const QByteArray pdf = ClassSetPdf(set.sheets, c.solutions, c.paper.format);
    ASSERT_FALSE(pdf.isEmpty());
    // The folder and the files in it go away when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("satz.pdf"));
    // An empty string means the file was saved; otherwise it is the message for the user.
    ASSERT_EQ(SaveClassSetPdf(pdf, path), QString());

    // All steps up to here run without the PDF tools; past this point they are needed.
    BEUGUNGSBILDER_SKIP_WITHOUT_PDF_READER();
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    // The count must be followed by the line end, so an expected 5 does not match 50.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +%1\\n").arg(c.pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       ") + QString::fromLatin1(c.paper.pdfinfoSize)))
        << info.toStdString();
    // pdfimages -list prints two header lines and then one line per image, so exactly two newlines
    // mean no raster image.
    EXPECT_EQ(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).count(QLatin1Char('\n')), 2)
        << "a raster image on a page";

    // Rendered at the resolution that gives the picture its own pixels.
    const int pictureWidth = 800 * (c.resolution + 1);
    const double textWidthMm = c.paper.widthMm - 2 * kMarginMm;
    // A4 leaves 210 − 40 = 170 mm, so dpi = 800 / (170 / 25.4) ≈ 119.53 and a picture pixel
    // becomes one rendered pixel; Letter at the high resolution gives 1600 / (175.9 / 25.4) ≈
    // 231.04.
    const double dpi = pictureWidth / (textWidthMm / 25.4);
    // -aa no and -aaVector no turn off smoothing of text and vector art, so the rendering has hard
    // edges like the aliased picture.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi, 'f', 6), QStringLiteral("-aa"),
                                         QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                         QStringLiteral("-png"), path, folder.filePath(QStringLiteral("seite"))});
    const auto pixels = [&](double mm) { return mm / 25.4 * dpi; };
    // Each page's PNG as pdftoppm wrote it, in the format the comparison reads.
    const auto page = [&](int number) {
        return QImage(folder.filePath(QStringLiteral("seite-%1.png").arg(number))).convertToFormat(QImage::Format_RGB32);
    };
    // The picture's corner falls between the rendering's pixels: the crop
    // starts at the nearest one, and the comparison knows the remainder.
    const auto expectPicture = [&](const QImage& rendered, double topMm, const PublishedPicture& published) {
        // On A4 the exercise picture's top at 28 mm is 28 / 25.4 × 119.53 ≈ 131.77 px; the crop
        // starts at row 132 and the remainder of −0.23 goes to the comparison.
        const QPointF corner(pixels(kMarginMm), pixels(topMm));
        const QPoint start(qRound(corner.x()), qRound(corner.y()));
        const QImage crop = rendered.copy(QRect(start, published.image.size()));
        // An empty result means the ink agrees within a pixel; otherwise the returned text is what
        // EXPECT_EQ prints.
        EXPECT_EQ(InkWithinOnePixel(published.image.convertToFormat(QImage::Format_RGB32), crop,
                                    TextAreas(published.recording), corner - QPointF(start)),
                  "");
    };

    const int sheets = static_cast<int>(c.range.sheets());
    for (int n = 1; n <= sheets; ++n) {
        SCOPED_TRACE("exercise page " + std::to_string(n));
        // Exercise page n holds the n-th number of the range.
        const std::int32_t number = c.range.first + n - 1;
        const QString text = PdfText(path, n);
        // Twenty underscores for the name, then the sheet counted among the sheets, not the pages.
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("Name: _{20}\\s+Blatt %1 von %2").arg(n).arg(sheets))))
            << text.toStdString();
        // The page footer counts every page, solution pages included.
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(n).arg(c.pages))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Bestimme die Auslöschungen"))) << text.toStdString();
        // Nothing that gives the structure away.
        for (const char* secret : {"Struktur", "Raumgruppe", "P121", "900"})
            EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << secret;
        const QImage rendered = page(n);
        // The picture sits below the 8 mm band under the top margin.
        expectPicture(rendered, kMarginMm + kBandMm, Published(window.controls, number, 0));
        // The lower half is left for the answer.
        const QRect lowerHalf(QPoint(0, qCeil(pixels(c.paper.heightMm / 2))),
                              QPoint(rendered.width() - 1, qFloor(pixels(c.paper.heightMm - kMarginMm)) - 1));
        QImage blank(lowerHalf.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        // Compared with plain white and no text areas, any ink in the lower half fails.
        EXPECT_EQ(InkWithinOnePixel(rendered.copy(lowerHalf), blank, {}), "") << "the lower half holds ink";
    }
    // Solution pages follow the exercise pages.
    for (int n = sheets + 1; n <= c.pages; ++n) {
        SCOPED_TRACE("solution page " + std::to_string(n));
        const QString text = PdfText(path, n);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(n).arg(c.pages))) << text.toStdString();
        const QImage rendered = page(n);
        // On A4 each half is (297 − 40) / 2 = 128.5 mm high.
        const double halfMm = (c.paper.heightMm - 2 * kMarginMm) / 2;
        for (int half = 0; half < 2; ++half) {
            // Two sheets per solution page: the first holds sheets 1 and 2, the next 3 and 4; with
            // three sheets the last page has sheet 3 alone and the loop breaks.
            const int sheet = 2 * (n - sheets - 1) + half + 1;
            if (sheet > sheets)
                break;
            const std::int32_t number = c.range.first + sheet - 1;
            // Solution pages name the structure number the exercise pages keep back.
            EXPECT_TRUE(text.contains(QStringLiteral("Blatt %1 – Struktur Nr. %2").arg(sheet).arg(number)))
                << text.toStdString();
            // Each solution picture sits below the band at the top of its half, in presentation 1.
            expectPicture(rendered, kMarginMm + half * halfMm + kBandMm, Published(window.controls, number, 1));
        }
    }
}

// Five, three and two pages, covering A4 and Letter, both resolutions, both layers, and a set
// without solutions.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassSetPages,
    ::testing::Values(PageCase{"A4", kA4, 0, 0, {1, 3}, true, 5},
                      PageCase{"LetterHigh", kLetter, 1, 1, {41, 42}, true, 3},
                      PageCase{"WithoutSolutions", kA4, 0, 0, {7, 8}, false, 2}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// Ctrl+P: the shown picture alone, as large as the margins allow, centred.
TEST(PicturePrinting, ThePictureAloneCentredOnThePage)
{
    // Presentation 1, the picture the solution pages use.
    WindowlessRun window;
    window.controls.presentation = 1;
    window.Generate();
    const PublishedPicture& published = window.state.published;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("bild.pdf"));
    // An A4 printer writing a PDF file, so the page can be checked with the same tools.
    const std::unique_ptr<QPrinter> printer = MakePrinter(PaperFormat::A4);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // An empty string means the page was printed.
    ASSERT_EQ(PrintPicture(*printer, published.recording), QString());

    BEUGUNGSBILDER_SKIP_WITHOUT_PDF_READER();
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n")))) << info.toStdString();
    EXPECT_EQ(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).count(QLatin1Char('\n')), 2);
    // 170 mm wide between the margins, 106.25 mm high, centred on 297 mm.
    const double dpi = 800 / (170 / 25.4);
    // -singlefile writes seite.png without a page number.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi, 'f', 6), QStringLiteral("-aa"),
                                         QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), path,
                                         folder.filePath(QStringLiteral("seite"))});
    const QImage rendered = QImage(folder.filePath(QStringLiteral("seite.png"))).convertToFormat(QImage::Format_RGB32);
    // 106.25 mm is the 500-pixel height at 170 / 800 mm per pixel; the top at (297 − 106.25) / 2 =
    // 95.375 mm is about 448.8 rendered pixels.
    const QPointF corner(20 / 25.4 * dpi, (297 - 106.25) / 2 / 25.4 * dpi);
    const QPoint start(qRound(corner.x()), qRound(corner.y()));
    EXPECT_EQ(InkWithinOnePixel(published.image.convertToFormat(QImage::Format_RGB32),
                                rendered.copy(QRect(start, published.image.size())), TextAreas(published.recording),
                                corner - QPointF(start)),
              "");
    // Nothing else on the page.
    QImage outside = rendered;
    QPainter blank(&outside);
    // Two spare pixels around the picture absorb the rounding of the crop and the one-pixel
    // tolerance, so whatever remains is ink outside the picture.
    blank.fillRect(QRect(start, published.image.size()).adjusted(-2, -2, 2, 2), Qt::white);
    blank.end();
    // A null bounding box means no ink anywhere else on the page.
    EXPECT_TRUE(InkBoundsOf(outside).isNull());
}

// Saving into a folder that does not exist must fail with a message naming the file and the
// missing folder, and must create nothing.
TEST(ClassSetPdfFile, FailureNamesTheFileAndLeavesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // fehlt is never created, so the save's folder is missing.
    const QString missing = folder.filePath(QStringLiteral("fehlt/satz.pdf"));
    // The message names the file as the user's system writes paths.
    EXPECT_EQ(SaveClassSetPdf(QByteArray("%PDF-1.4"), missing),
              QStringLiteral("Der Klassensatz konnte nicht als „%1“ gespeichert werden.\nDen Ordner „%2“ gibt es nicht.")
                  .arg(QDir::toNativeSeparators(missing),
                       QDir::toNativeSeparators(folder.filePath(QStringLiteral("fehlt")))));
    // The temporary folder is still empty: no partial file and no folder made for it.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace

}  // namespace beugungsbilder
