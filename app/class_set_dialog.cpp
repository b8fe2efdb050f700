/*
 * Builds the Klassensatz dialog with its range proposed from the window's structure number and a
 * sheet count that follows every edit. Each way out reads the range, showing a problem through the
 * sink, asks for a file or a printer, and only then calls makeAndDeliver: MakeClassSet runs every
 * sheet, then the delivery writes a PDF or prints, both counted on one ProgressWindow. A stop or
 * failure is shown through the sink, success accepts the dialog, and a cancel leaves it open.
 */
#include "app/class_set_dialog.hpp"

#include "app/class_set_pages.hpp"
#include "app/message_box.hpp"
#include "app/picture_save_dialog.hpp"
#include "app/printing.hpp"
#include "app/program_name.hpp"
#include "app/spoken_combo.hpp"
#include "core/number_readers.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace beugungsbilder {

namespace {

// A set that is quicker than this shows no progress window at all.
constexpr qint64 kProgressDelayMs = 500;

// The progress window of a long set: it appears once the set has taken half
// a second, and its "Abbrechen" cancels at the next run or page.
class ProgressWindow {
public:
    // The clock runs from construction, so the half second counts from the start of the set.
    explicit ProgressWindow(QWidget* parent) : parent_(parent) { clock_.start(); }

    bool update(std::int64_t done, std::int64_t total)
    {
        // Until the window shows, no events are processed and the answer is always to go on.
        if (!dialog_ && clock_.elapsed() < kProgressDelayMs)
            return true;
        if (!dialog_) {
            // The range 0 to 1 is only a start; each call sets the real maximum.
            dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("Der Klassensatz wird erstellt …"),
                                                        QStringLiteral("Abbrechen"), 0, 1, parent_);
            dialog_->setObjectName(QStringLiteral("KlassensatzFortschritt"));
            dialog_->setWindowTitle(kProgramName);
            dialog_->setWindowModality(Qt::WindowModal);
            // Reaching the maximum neither hides nor resets the window.
            dialog_->setAutoClose(false);
            dialog_->setAutoReset(false);
            // QProgressDialog's own delay is off, since the half second is counted here.
            dialog_->setMinimumDuration(0);
            if (!cancellable_)
                dialog_->setCancelButton(nullptr);
            dialog_->show();
        }
        dialog_->setMaximum(static_cast<int>(total));
        dialog_->setValue(static_cast<int>(done));
        // The runs and pages go on in this thread without returning to the event loop, so the
        // window is painted and a click on its button seen only here.
        QCoreApplication::processEvents();
        // Once clicked, wasCanceled stays true, so every later call answers false as well.
        return !dialog_->wasCanceled();
    }

    // Once a printer has the job, it can no longer be called back.
    void endCancelling()
    {
        // Kept for a window not shown yet, which update then makes without a button.
        cancellable_ = false;
        if (dialog_)
            dialog_->setCancelButton(nullptr);
    }

private:
    QWidget* parent_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
    bool cancellable_ = true;
};

}  // namespace

ClassSetDialog::ClassSetDialog(QWidget* parent, const RunControls& window, MessageSink& sink, QString& folder)
    : QDialog(parent), window_(window), sink_(sink), folder_(folder)
{
    setObjectName(QStringLiteral("KlassensatzDialog"));
    setWindowTitle(QStringLiteral("Klassensatz"));
    setWindowModality(Qt::ApplicationModal);

    // The numbers as the next run would read the structure field.
    const ClassSetRange range = DefaultClassSetRange(ReadWholeNumber(window.structureNumberText()));
    from_ = new QLineEdit(QString::number(range.first), this);
    from_->setObjectName(QStringLiteral("KlassensatzVon"));
    to_ = new QLineEdit(QString::number(range.last), this);
    to_->setObjectName(QStringLiteral("KlassensatzBis"));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("KlassensatzAnzahl"));
    solutions_ = new QCheckBox(QStringLiteral("Lösungsblätter anhängen"), this);
    solutions_->setObjectName(QStringLiteral("KlassensatzLoesungen"));
    solutions_->setChecked(true);
    // Heard by its caption and its entry: Qt's own combo box is named by its
    // entry, and screen readers on Linux do not hear the entry at all.
    paper_ = new SpokenComboBox(this);
    paper_->setObjectName(QStringLiteral("KlassensatzPapier"));
    // Entries follow the order of kPaperTypes, which paper() relies on to map the index back.
    for (const PaperType& type : kPaperTypes)
        paper_->addItem(QString::fromLatin1(type.name));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Strukturnummern &von"), from_);
    form->addRow(QStringLiteral("&bis"), to_);
    form->addRow(QString(), count_);
    form->addRow(QString(), solutions_);
    form->addRow(QStringLiteral("&Papierformat"), paper_);
    // The accessible names are the captions without their mnemonic marks.
    from_->setAccessibleName(QStringLiteral("Strukturnummern von"));
    to_->setAccessibleName(QStringLiteral("bis"));
    paper_->setAccessibleName(QStringLiteral("Papierformat"));

    auto* buttons = new QDialogButtonBox(this);
    pdf_ = buttons->addButton(QStringLiteral("Als PDF speichern …"), QDialogButtonBox::AcceptRole);
    pdf_->setObjectName(QStringLiteral("KlassensatzPdf"));
    print_ = buttons->addButton(QStringLiteral("Drucken …"), QDialogButtonBox::AcceptRole);
    print_->setObjectName(QStringLiteral("KlassensatzDrucken"));
    cancel_ = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("KlassensatzAbbrechen"));
    pdf_->setDefault(true);
    // The buttons act themselves; the box would close the dialog first.
    disconnect(buttons, nullptr, this, nullptr);
    connect(pdf_, &QPushButton::clicked, this, &ClassSetDialog::saveAsPdf);
    connect(print_, &QPushButton::clicked, this, &ClassSetDialog::print);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(from_, &QLineEdit::textChanged, this, &ClassSetDialog::showCount);
    connect(to_, &QLineEdit::textChanged, this, &ClassSetDialog::showCount);
    showCount();
}

void ClassSetDialog::showCount()
{
    const ClassSetRangeReading reading = ReadClassSetRange(from_->text(), to_->text());
    // An unusable range only empties the count; its problem is shown when a button is pressed.
    count_->setText(reading.range ? SheetCountText(reading.range->sheets()) : QString());
}

PaperFormat ClassSetDialog::paper() const
{
    const int index = paper_->currentIndex();
    // An index outside the list, such as -1 for no selection, falls back to the first paper type.
    return index >= 0 && index < static_cast<int>(kPaperTypes.size()) ? kPaperTypes[static_cast<std::size_t>(index)].format
                                                                        : kPaperTypes.front().format;
}

std::optional<ClassSetRange> ClassSetDialog::readRange()
{
    const ClassSetRangeReading reading = ReadClassSetRange(from_->text(), to_->text());
    // The dialog stays open so the fields can be corrected.
    if (!reading.range)
        sink_.showRunMessage(reading.problem);
    return reading.range;
}

void ClassSetDialog::report(const ClassSetStop& stop)
{
    switch (stop.kind) {
    case ClassSetStop::Kind::Cancelled:
        // The dialog stays open, so the set can be started again.
        return;
    case ClassSetStop::Kind::RunMessage:
        sink_.showRunMessage(stop.text);
        break;
    case ClassSetStop::Kind::ErrorReport:
        sink_.showErrorReport(stop.text);
        break;
    }
    reject();
}

void ClassSetDialog::makeAndDeliver(const ClassSetRange& range, PagesCancel pagesCancel, const Delivery& deliver)
{
    const bool withSolutions = solutions_->isChecked();
    ProgressWindow progress(this);
    // Runs are counted as MakeClassSet counts them and pages are added, so one bar covers both: 30
    // sheets with solutions are 60 runs plus their pages; MakeClassSet's own total is ignored for
    // this combined one.
    const std::int64_t runs = range.sheets() * (withSolutions ? 2 : 1);
    const std::int64_t total = runs + ClassSetPageCount(static_cast<std::size_t>(range.sheets()), withSolutions);
    const ClassSet set = MakeClassSet(window_, range, withSolutions,
                                      [&](std::int64_t done, std::int64_t) { return progress.update(done, total); });
    if (set.stop) {
        report(*set.stop);
        return;
    }
    // For printing the button goes before the first page.
    if (pagesCancel == PagesCancel::No)
        progress.endCancelling();
    // Page counts follow the runs: page 3 after 60 runs shows as 63.
    const std::optional<QString> failure =
        deliver(set.sheets, withSolutions, [&](int done, int) { return progress.update(runs + done, total); });
    if (!failure)
        return;  // cancelled, and nothing was delivered
    // A failure text is shown as an error report and the dialog stays open.
    if (!failure->isEmpty()) {
        sink_.showErrorReport(*failure);
        return;
    }
    // Only an empty text, success, closes the dialog.
    accept();
}

void ClassSetDialog::saveAsPdf()
{
    const std::optional<ClassSetRange> range = readRange();
    if (!range)
        return;
    // The file is asked for before any run, so declining it costs no run.
    const std::optional<SaveTarget> target =
        AskForSaveTarget(this, kClassSetSaveDialog, folder_, ProposedClassSetName(*range));
    if (!target)
        return;
    const PaperFormat paperFormat = paper();
    makeAndDeliver(*range, PagesCancel::Yes,
                   [&](const std::vector<ClassSetSheet>& sheets, bool withSolutions,
                       const PageProgress& progress) -> std::optional<QString> {
                       // The flag keeps the progress's last answer, so a cancel can be told after
                       // ClassSetPdf returns.
                       bool cancelled = false;
                       const QByteArray pdf = ClassSetPdf(sheets, withSolutions, paperFormat, [&](int done, int all) {
                           cancelled = !progress(done, all);
                           return !cancelled;
                       });
                       if (cancelled)
                           return std::nullopt;  // nothing is written
                       // What SaveClassSetPdf returns becomes the delivery's answer.
                       return SaveClassSetPdf(pdf, target->path);
                   });
}

void ClassSetDialog::print()
{
    const std::optional<ClassSetRange> range = readRange();
    if (!range)
        return;
    // The printer is made with the chosen paper and named after the range before the print dialog
    // asks for it.
    const std::unique_ptr<QPrinter> printer = MakePrinter(paper());
    printer->setDocName(ProposedClassSetName(*range));
    // Declining the print dialog leaves this dialog open, with no run made.
    if (!AskForPrinter(this, *printer))
        return;
    makeAndDeliver(*range, PagesCancel::No,
                   [&](const std::vector<ClassSetSheet>& sheets, bool withSolutions,
                       const PageProgress& progress) -> std::optional<QString> {
                       return PrintClassSet(*printer, sheets, withSolutions, progress);
                   });
}

void OpenClassSet(QWidget* parent, const RunControls& window, MessageSink& sink, QString& folder)
{
    ClassSetDialog dialog(parent, window, sink, folder);
    // exec blocks until the dialog is accepted or rejected.
    dialog.exec();
    DialogClosed(parent);
}

QAction* ClassSetAction(QWidget* picture, std::function<void()> open)
{
    auto* action = new QAction(QStringLiteral("Klassensatz …"), picture);
    action->setObjectName(QStringLiteral("Klassensatz"));
    // WindowShortcut: Ctrl+K works anywhere in the picture's window, not only while the picture
    // has focus.
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action->setShortcutContext(Qt::WindowShortcut);
    // The picture is the context, so the connection ends with it.
    QObject::connect(action, &QAction::triggered, picture, std::move(open));
    return action;
}

}  // namespace beugungsbilder
