#pragma once
// The pages of a class set and of one printed picture, drawn on any paged
// device (a PDF file, a printer). The pictures are replayed from their
// drawing record as vector graphics, as a saved PDF holds them; the page's
// own lines are text.

#include "app/class_set.hpp"
#include "app/page_layout.hpp"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace beugungsbilder {

// Told before each page how many of how many are done; answers false to cancel.
using PageProgress = std::function<bool(int done, int total)>;

// One exercise page per sheet, then, with solutions, their pictures two to a page.
int ClassSetPageCount(std::size_t sheets, bool withSolutions);

// The lines of the pages, N counting the sheets from 1 and M their number.
QString NameLineText(std::size_t sheet, std::size_t sheets);        // "Name: ____________________   Blatt N von M"
QString SolutionCaptionText(std::size_t sheet, std::int32_t structureNumber);  // "Blatt N – Struktur Nr. K"
QString PageNumberText(int page, int pages);                         // "Seite P von Q"

// Draws the picture of a recording into `box` of a painter whose units are
// points, scaled to fill it and clipped to the picture.
void PaintPicture(QPainter& painter, const PictureRecording& recording, const QRectF& box);

// Sets the paper, portrait and without margins of its own: the pages place
// everything themselves.
void SetPaper(QPagedPaintDevice& device, PaperFormat paper);

// Draws every page of the set on the device, on the paper it is set to.
// False when the device refuses to be drawn on or the progress cancels.
bool PaintClassSet(QPagedPaintDevice& device, const std::vector<ClassSetSheet>& sheets, bool withSolutions,
                   const PageProgress& progress = {});

// The whole set as one PDF; empty when it cannot be made or was cancelled.
QByteArray ClassSetPdf(const std::vector<ClassSetSheet>& sheets, bool withSolutions, PaperFormat paper,
                       const PageProgress& progress = {});

// Writes the PDF in the way a saved picture is written: through a
// temporary file beside the target, renamed into place. Returns an empty
// text on success, else the German message naming the file and the reason.
QString SaveClassSetPdf(const QByteArray& pdf, const QString& path);

// The file name proposed for a set, without its extension: "Klassensatz_Nr1-30".
QString ProposedClassSetName(const ClassSetRange& range);

}  // namespace beugungsbilder
