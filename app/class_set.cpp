/*
 * Makes a class set by running generation for each structure number and presentation in turn, on a
 * WindowlessRun whose inputs are copied from the window, asking the progress before each run and
 * once at the end. RunFor turns a thrown RunMessage or std::exception into a ClassSetStop, or
 * moves the published recording into the sheet. On a stop, DependsOnNumber decides whether the
 * text names the structure number. ReadClassSetRange checks the dialog's two fields through
 * ReadField before it yields a range.
 */
#include "app/class_set.hpp"

#include "app/quoted.hpp"
#include "app/windowless_run.hpp"
#include "core/number_readers.hpp"
#include "core/run_errors.hpp"

#include <limits>
#include <string>

namespace beugungsbilder {

namespace {

// Reads one field; an empty optional with `problem` set when it holds no
// whole number.
std::optional<std::int32_t> ReadField(const QString& text, const QString& caption, QString& problem)
{
    // Surrounding spaces are dropped, so a field of blanks counts as empty.
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        problem = QStringLiteral("Bitte bei %1 eine ganze Zahl eingeben.").arg(Quoted(caption));
        return std::nullopt;
    }
    const std::string utf8 = typed.toStdString();
    // ReadWholeNumber is reached only for a text that IsWholeNumber accepts.
    if (!IsWholeNumber(utf8)) {
        problem = QStringLiteral("%1 bei %2 ist keine ganze Zahl.").arg(Quoted(typed), Quoted(caption));
        return std::nullopt;
    }
    return ReadWholeNumber(utf8);
}

using Presentation = int;  // the item of "Darstellung als"
constexpr Presentation kExercise = 0;
constexpr Presentation kSolution = 1;

// One run for a structure number in one presentation; its recording, or the
// box it stopped with.
std::optional<ClassSetStop> RunFor(WindowlessRun& run, const ClassSetRun& runOnce, std::int32_t number,
                                   Presentation presentation, PictureRecording& recording)
{
    // The same controls serve every run; only these two fields change, so every other input stays
    // as copied from the window.
    run.controls.structureNumber = std::to_string(number);
    run.controls.presentation = presentation;
    // RunMessage is caught first, so it becomes a RunMessage stop rather than an error report.
    try {
        runOnce(run.state, run.controls);
    } catch (const RunMessage& message) {
        return ClassSetStop{ClassSetStop::Kind::RunMessage, QString::fromUtf8(message.what())};
    } catch (const std::exception& error) {
        return ClassSetStop{ClassSetStop::Kind::ErrorReport, QString::fromUtf8(ErrorReportText(error.what()).c_str())};
    }
    // Only a run that ended normally hands its recording on, moved out of the reused run state.
    recording = std::move(run.state.published.recording);
    return std::nullopt;
}

// Whether a stop at `number` is owed to that number: it is when another
// number did not stop there, and the first number of the set is tried
// against its neighbour. A stop that every number meets (no group, a cell
// that is not a number) is the plain message a run shows.
bool DependsOnNumber(WindowlessRun& run, const ClassSetRun& runOnce, const ClassSetStop& stop, std::int32_t number,
                     bool firstOfSet, Presentation presentation)
{
    // A later sheet follows a number that ran with the same inputs, so its stop is owed to its own
    // number.
    if (!firstOfSet)
        return true;
    // The next number, or the previous one at the top: 5 tries 6, 2147483647 tries 2147483646.
    const std::int32_t neighbour = number < std::numeric_limits<std::int32_t>::max() ? number + 1 : number - 1;
    PictureRecording unused;
    const std::optional<ClassSetStop> other = RunFor(run, runOnce, neighbour, presentation, unused);
    // Owed to the number when the neighbour runs through or stops with another kind or text; the
    // same box for both means the inputs stop every number.
    return !other || other->kind != stop.kind || other->text != stop.text;
}

}  // namespace

ClassSetRange DefaultClassSetRange(std::int32_t structureNumber)
{
    // Summed in 64 bits so the end cannot overflow: 2147483640 gives 2147483669, cut to
    // 2147483647, which makes eight sheets.
    const std::int64_t last = std::int64_t{structureNumber} + kDefaultClassSetSheets - 1;
    return {structureNumber,
            static_cast<std::int32_t>(std::min<std::int64_t>(last, std::numeric_limits<std::int32_t>::max()))};
}

ClassSetRangeReading ReadClassSetRange(const QString& fromText, const QString& toText)
{
    ClassSetRangeReading reading;
    // A bad first field returns at once, so the problem names only the first bad field.
    const std::optional<std::int32_t> first = ReadField(fromText, QStringLiteral("Strukturnummern von"), reading.problem);
    if (!first)
        return reading;
    const std::optional<std::int32_t> last = ReadField(toText, QStringLiteral("bis"), reading.problem);
    if (!last)
        return reading;
    const ClassSetRange range{*first, *last};
    // The order is checked before the count, and the count is 64-bit, so even the widest range is
    // counted right and refused: 1 to 1000 passes, 1 to 1001 does not.
    if (*first > *last)
        reading.problem = QStringLiteral("Die erste Strukturnummer (%1) ist größer als die letzte (%2).")
                              .arg(*first)
                              .arg(*last);
    else if (range.sheets() > kMaxClassSetSheets)
        reading.problem = QStringLiteral("Ein Klassensatz hat höchstens %1 Arbeitsblätter; von %2 bis %3 wären es %4.")
                              .arg(kMaxClassSetSheets)
                              .arg(*first)
                              .arg(*last)
                              .arg(range.sheets());
    else
        reading.range = range;
    return reading;
}

QString SheetCountText(std::int64_t sheets)
{
    return sheets == 1 ? QStringLiteral("1 Arbeitsblatt") : QStringLiteral("%1 Arbeitsblätter").arg(sheets);
}

ClassSet MakeClassSet(const RunControls& window, const ClassSetRange& range, bool withSolutions,
                      const ClassSetProgress& progress, const ClassSetRun& runOnce)
{
    ClassSet set;
    // A reversed or oversized range gives no sheets and no stop.
    if (range.sheets() < 1 || range.sheets() > kMaxClassSetSheets)
        return set;
    WindowlessRun run;
    CopyInputs(window, run.controls);
    // One run per sheet, two with solutions: 30 sheets make 60.
    const std::int64_t total = range.sheets() * (withSolutions ? 2 : 1);
    std::int64_t done = 0;
    // The sheets are moved into the set only after every run, so a stop leaves the set without
    // sheets.
    std::vector<ClassSetSheet> sheets(static_cast<std::size_t>(range.sheets()));
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        ClassSetSheet& sheet = sheets[i];
        sheet.structureNumber = static_cast<std::int32_t>(range.first + static_cast<std::int64_t>(i));
        for (const Presentation presentation : {kExercise, kSolution}) {
            if (presentation == kSolution && !withSolutions)
                break;
            // Asked before each run with the runs done so far; false ends the set as cancelled,
            // with no text.
            if (progress && !progress(done, total)) {
                set.stop = ClassSetStop{ClassSetStop::Kind::Cancelled, QString()};
                return set;
            }
            PictureRecording& recording = presentation == kExercise ? sheet.exercise : sheet.solution;
            if (std::optional<ClassSetStop> stop = RunFor(run, runOnce, sheet.structureNumber, presentation, recording)) {
                if (DependsOnNumber(run, runOnce, *stop, sheet.structureNumber, i == 0, presentation))
                    stop->text += QStringLiteral("\n\nDer Klassensatz hielt bei Struktur Nr. %1 an.")
                                      .arg(sheet.structureNumber);
                set.stop = std::move(stop);
                return set;
            }
            ++done;
        }
    }
    // A last ask at done == total, such as 60 of 60, still lets the user cancel before any sheet
    // is handed back.
    if (progress && !progress(done, total)) {
        set.stop = ClassSetStop{ClassSetStop::Kind::Cancelled, QString()};
        return set;
    }
    set.sheets = std::move(sheets);
    return set;
}

}  // namespace beugungsbilder
