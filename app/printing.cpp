/*
 * Creates Qt printers and prints on them, either a class set or the shown picture alone.
 * MakePrinter gives a full-page printer on the chosen paper. ChoosePrinterNamed or the print
 * dialog from AskForPrinter then picks the device, and the paper set earlier is kept.
 * PrintClassSet hands the painting to PaintClassSet, and PrintPicture paints the recorded picture
 * in points, centred on the page. Each failure comes back as one German text that names the
 * printer, and PrintShownPicture passes it on to the message sink.
 */
#include "app/printing.hpp"

#include "app/quoted.hpp"
#include "app/program_name.hpp"

#include <QAction>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace beugungsbilder {

namespace {

// The single failure text for every print step, with the printer's name in German quotation marks.
QString NotPrinted(const QPrinter& printer)
{
    return QStringLiteral("Der Drucker %1 hat den Auftrag nicht angenommen.").arg(Quoted(printer.printerName()));
}

}  // namespace

std::unique_ptr<QPrinter> MakePrinter(PaperFormat paper)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The pages place everything from the paper's corner; the printer's own
    // unprintable edge lies within their margins.
    printer->setFullPage(true);
    SetPaper(*printer, paper);
    printer->setCreator(kProgramName);
    printer->setDocName(kProgramName);
    return printer;
}

bool ChoosePrinterNamed(QPrinter& printer, const QString& name)
{
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        return false;
    // The layout is saved before the device changes, because setPrinterName brings that printer's
    // default paper.
    const QPageLayout layout = printer.pageLayout();
    printer.setPrinterName(name);
    // A printer brings its own default paper; the chosen one stays.
    printer.setPageLayout(layout);
    return printer.isValid();
}

bool AskForPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    return dialog.exec() == QDialog::Accepted;
}

QString PrintClassSet(QPrinter& printer, const std::vector<ClassSetSheet>& sheets, bool withSolutions,
                      const PageProgress& progress)
{
    // The wrapper always returns true, so PaintClassSet is never asked to stop part-way. Without a
    // caller's progress it only says to go on.
    const PageProgress onward = [&](int done, int total) {
        if (progress)
            progress(done, total);
        return true;
    };
    // An invalid printer is never painted on; it gets the same message as a refused job.
    if (!printer.isValid() || !PaintClassSet(printer, sheets, withSolutions, onward))
        return NotPrinted(printer);
    return {};
}

QString PrintPicture(QPrinter& printer, const PictureRecording& picture)
{
    if (!printer.isValid())
        return NotPrinted(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return NotPrinted(printer);
    // After this scaling, one painter unit is one point (1/72 inch). At 1200 dpi the factor is
    // 1200 / 72 ≈ 16.7, so the page size in points below matches the painter's units.
    painter.scale(printer.logicalDpiX() / 72.0, printer.logicalDpiY() / 72.0);
    // The full rect, not the printable one, because MakePrinter set full-page mode and the
    // centring counts from the paper's corner.
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Point).size();
    PaintPicture(painter, picture, CentredPicture(page, picture.size()));
    // Only end() shows whether the job was finished, so its result decides success.
    return painter.end() ? QString() : NotPrinted(printer);
}

void PrintShownPicture(QWidget* parent, const PublishedPicture& picture, MessageSink& sink)
{
    // Before the first complete run there is nothing to print, and the step quietly does nothing.
    if (picture.image.isNull())
        return;
    const std::unique_ptr<QPrinter> printer = MakePrinter(kPaperTypes.front().format);
    // The job takes the picture's proposed file name in place of the program name.
    printer->setDocName(picture.baseName);
    if (!AskForPrinter(parent, *printer))
        return;
    if (const QString failure = PrintPicture(*printer, picture.recording); !failure.isEmpty())
        sink.showErrorReport(failure);
}

QAction* PrintPictureAction(QWidget* picture)
{
    auto* action = new QAction(QStringLiteral("Bild drucken …"), picture);
    action->setObjectName(QStringLiteral("BildDrucken"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The shortcut reaches the action from anywhere in the window, not only while the picture has
    // focus.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

}  // namespace beugungsbilder
