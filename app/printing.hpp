#pragma once
// Printing through Qt Print Support, on any printer the system has: a class
// set, or the shown picture alone. The pages are the ones a class set's PDF
// holds, drawn as vectors.

#include "app/class_set_pages.hpp"
#include "app/message_sink.hpp"
#include "app/picture_saving.hpp"

#include <QString>

#include <memory>

class QAction;
class QPrinter;
class QWidget;

namespace beugungsbilder {

// A printer on the given paper, with the pages' own margins.
std::unique_ptr<QPrinter> MakePrinter(PaperFormat paper);

// Chooses the printer of that name without asking; false when the system has
// no printer of that name.
bool ChoosePrinterNamed(QPrinter& printer, const QString& name);

// The system's print dialog, in German, for `printer`; false when the user
// closes it without printing.
bool AskForPrinter(QWidget* parent, QPrinter& printer);

// Sends the pages to the printer as one job. Printing cannot be called back
// once the job is under way, so nothing here cancels. Returns an empty text
// on success, else the German message.
QString PrintClassSet(QPrinter& printer, const std::vector<ClassSetSheet>& sheets, bool withSolutions,
                      const PageProgress& progress = {});
QString PrintPicture(QPrinter& printer, const PictureRecording& picture);

// The whole "Bild drucken …" step: the print dialog, then the shown picture
// alone, centred on the page; a failure is reported through the sink.
void PrintShownPicture(QWidget* parent, const PublishedPicture& picture, MessageSink& sink);

// "Bild drucken …" with Ctrl+P, for the picture's context menu.
QAction* PrintPictureAction(QWidget* picture);

}  // namespace beugungsbilder
