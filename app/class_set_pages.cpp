/*
 * Lays out a class set as paged vector output and turns it into a PDF. PaintClassSet gives each
 * sheet its own exercise page with a name line. When solutions are wanted, it then puts the
 * solution pictures two to a page with captions. Every page first gets a footer "Seite P von Q",
 * with Q taken from ClassSetPageCount. PagePainter scales a painter over the device to points, so
 * every layout rectangle and font size is in points. ClassSetPdf drives this into a QPdfWriter
 * over an in-memory buffer after SetPaper, and SaveClassSetPdf writes those bytes to a file or
 * returns the German failure text.
 */
#include "app/class_set_pages.hpp"

#include "app/quoted.hpp"
#include "app/picture_saving.hpp"
#include "app/program_name.hpp"
#include "render/fonts.hpp"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace beugungsbilder {

namespace {


// A painter over a page device, scaled so that one unit is one point.
class PagePainter {
public:
    explicit PagePainter(QPagedPaintDevice& device) : device_(device)
    {
        // When begin fails the painter stays inactive and nothing else is set up; callers must
        // check isActive before drawing.
        if (!painter_.begin(&device))
            return;
        // Converts points to device units, so at 1200 dpi one point becomes 1200 / 72 ≈ 16.67
        // device units in each direction.
        painter_.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
        painter_.setPen(Qt::black);
    }

    bool isActive() const { return painter_.isActive(); }
    QPainter& painter() { return painter_; }
    // The full rect rather than the paintable rect, which is the same here because SetPaper leaves
    // no margins.
    QSizeF pageSize() const { return device_.pageLayout().fullRect(QPageLayout::Point).size(); }
    bool newPage() { return device_.newPage(); }
    bool end() { return painter_.end(); }

    // A line of text of the given size in points, left-aligned or centred in
    // its band and centred vertically.
    void text(const QRectF& band, int points, Qt::Alignment alignment, const QString& line)
    {
        // In the picture's own face; its size in pixels is in points here,
        // where the painter's unit is a point.
        painter_.setFont(PictureFont(kSansFontName, points));
        painter_.drawText(band, alignment | Qt::AlignVCenter, line);
    }

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
};

}  // namespace

int ClassSetPageCount(std::size_t sheets, bool withSolutions)
{
    // Rounds up, because each solution page holds two sheets: 5 sheets give 3 solution pages, so 8
    // pages in all, and 0 sheets give 0.
    const std::size_t solutionPages = withSolutions ? (sheets + 1) / 2 : 0;
    return static_cast<int>(sheets + solutionPages);
}

QString NameLineText(std::size_t sheet, std::size_t sheets)
{
    return QStringLiteral("Name: ____________________   Blatt %1 von %2").arg(sheet).arg(sheets);
}

QString SolutionCaptionText(std::size_t sheet, std::int32_t structureNumber)
{
    return QStringLiteral("Blatt %1 – Struktur Nr. %2").arg(sheet).arg(structureNumber);
}

QString PageNumberText(int page, int pages) { return QStringLiteral("Seite %1 von %2").arg(page).arg(pages); }

void PaintPicture(QPainter& painter, const PictureRecording& recording, const QRectF& box)
{
    const QSize size = recording.size();
    // An empty recording would make the scale below divide by zero, and an empty box has nothing
    // to draw into.
    if (size.isEmpty() || box.isEmpty())
        return;
    // Saved and restored so that the picture's transform and clip do not reach the text drawn
    // afterwards on the same page.
    painter.save();
    painter.translate(box.topLeft());
    // Maps the recording's pixels onto the box, each axis on its own: a 1000×800 recording in a
    // 400×320 point box scales by 0.4 both ways.
    painter.scale(box.width() / size.width(), box.height() / size.height());
    // On the picture a disc at its edge is cut by the edge; so it is on paper.
    painter.setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
    recording.replay(painter, PaintTarget::EmbeddedGlyphs);
    painter.restore();
}

void SetPaper(QPagedPaintDevice& device, PaperFormat paper)
{
    device.setPageLayout(QPageLayout(QPageSize(PaperTypeOf(paper).pageSize), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

bool PaintClassSet(QPagedPaintDevice& device, const std::vector<ClassSetSheet>& sheets, bool withSolutions,
                   const PageProgress& progress)
{
    // No sheets means no pages at all, so ClassSetPdf gives an empty result for an empty set.
    if (sheets.empty())
        return false;
    PagePainter page(device);
    if (!page.isActive())
        return false;
    const int pages = ClassSetPageCount(sheets.size(), withSolutions);
    const QSizeF paper = page.pageSize();
    // Counts the pages started so far; progress is told this count before the next page is begun.
    int number = 0;
    // Starts the next page and numbers it; false to stop.
    const auto nextPage = [&] {
        if (progress && !progress(number, pages))
            return false;
        // The first page exists once the painter has begun, so only later pages are opened
        // explicitly.
        if (number > 0 && !page.newPage())
            return false;
        ++number;
        // The footer is drawn before the page's content, so a cancelled run never leaves a page
        // without its number.
        page.text(FooterOf(paper), kFooterPoints, Qt::AlignHCenter, PageNumberText(number, pages));
        return true;
    };

    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (!nextPage()) {
            // The painter is ended even on cancel, so the device is left finished rather than
            // mid-page.
            page.end();
            return false;
        }
        const ExercisePage layout = LayOutExercisePage(paper, sheets[i].exercise.size());
        page.text(layout.heading, kHeadingPoints, Qt::AlignLeft, NameLineText(i + 1, sheets.size()));
        PaintPicture(page.painter(), sheets[i].exercise, layout.picture);
    }
    if (withSolutions)
        for (std::size_t i = 0; i < sheets.size(); i += 2) {
            if (!nextPage()) {
                page.end();
                return false;
            }
            // The layout for both halves is computed from the first sheet's solution size only.
            const SolutionPage layout = LayOutSolutionPage(paper, sheets[i].solution.size());
            // With an odd count the last solution page holds one picture: for 5 sheets, the pass
            // at i = 4 draws only half 0.
            for (std::size_t half = 0; half < 2 && i + half < sheets.size(); ++half) {
                const ClassSetSheet& sheet = sheets[i + half];
                page.text(layout.caption[half], kHeadingPoints, Qt::AlignLeft,
                          SolutionCaptionText(i + half + 1, sheet.structureNumber));
                PaintPicture(page.painter(), sheet.solution, layout.picture[half]);
            }
        }
    // A last report with done equal to total lets the caller see completion and still cancel
    // before the device is finished.
    if (progress && !progress(pages, pages)) {
        page.end();
        return false;
    }
    return page.end();
}

QByteArray ClassSetPdf(const std::vector<ClassSetSheet>& sheets, bool withSolutions, PaperFormat paper,
                       const PageProgress& progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block so that it is destroyed before the bytes are returned.
        QPdfWriter writer(&buffer);
        SetPaper(writer, paper);
        writer.setCreator(kProgramName);
        writer.setTitle(QStringLiteral("Klassensatz"));
        // Whatever the writer had already put into the buffer is dropped, and an empty array
        // signals failure.
        if (!PaintClassSet(writer, sheets, withSolutions, progress))
            return {};
    }
    return bytes;
}

QString SaveClassSetPdf(const QByteArray& pdf, const QString& path)
{
    const auto failure = [&](const QString& reason) {
        return QStringLiteral("Der Klassensatz konnte nicht als %1 gespeichert werden.\n%2")
            .arg(Quoted(QDir::toNativeSeparators(path)), reason);
    };
    // An empty array is what ClassSetPdf returns when it could not build or was cancelled.
    if (pdf.isEmpty())
        return failure(QStringLiteral("Die Seiten ließen sich nicht als PDF zusammenstellen."));
    // An empty reason from WriteFileInPlace means the file was written.
    if (const QString reason = WriteFileInPlace(path, pdf); !reason.isEmpty())
        return failure(reason);
    return {};
}

QString ProposedClassSetName(const ClassSetRange& range)
{
    return QStringLiteral("Klassensatz_Nr%1-%2").arg(range.first).arg(range.last);
}

}  // namespace beugungsbilder
