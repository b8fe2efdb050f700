#pragma once
// A class set: one worksheet per pupil, each with a structure of its own. For
// every structure number of a range it makes the "Aufgabe" picture, and the
// "Lösung" picture if asked, that "Bilder generieren" would publish for that
// number with every other input as the window holds it now. The runs are
// windowless, on a run state of the class set's own: the window, its run
// state, its picture and the clipboard stay as they are.

#include "app/run_controls.hpp"
#include "app/generation_run.hpp"
#include "app/run_state.hpp"
#include "render/picture_recording.hpp"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace beugungsbilder {

// More sheets than any class needs, and few enough to stay quick.
inline constexpr int kMaxClassSetSheets = 1000;
inline constexpr int kDefaultClassSetSheets = 30;

// The structure numbers first to last, both included.
struct ClassSetRange {
    std::int32_t first = 1;
    std::int32_t last = kDefaultClassSetSheets;
    std::int64_t sheets() const { return std::int64_t{last} - first + 1; }
    bool operator==(const ClassSetRange&) const = default;
};

// From the window's structure number, 30 numbers, cut off at the largest one.
ClassSetRange DefaultClassSetRange(std::int32_t structureNumber);

// The dialog's two fields read as a range, each typed as the structure field
// takes a number whole. A range that cannot be used comes without a value and
// with the German text that says why.
struct ClassSetRangeReading {
    std::optional<ClassSetRange> range;
    QString problem;
};
ClassSetRangeReading ReadClassSetRange(const QString& fromText, const QString& toText);

// "30 Arbeitsblätter", "1 Arbeitsblatt".
QString SheetCountText(std::int64_t sheets);

// One pupil's pictures, as the runs recorded them.
struct ClassSetSheet {
    std::int32_t structureNumber = 0;
    PictureRecording exercise;
    PictureRecording solution;  // empty in a set without solutions
};

// Why a class set ended without its sheets: the box a run would have shown
// (its text with the structure number added where the stop depends on it),
// or the user's "Abbrechen".
struct ClassSetStop {
    enum class Kind { RunMessage, ErrorReport, Cancelled };
    Kind kind;
    QString text;  // empty when cancelled
};

struct ClassSet {
    std::vector<ClassSetSheet> sheets;  // every sheet, or none after a stop
    std::optional<ClassSetStop> stop;
};

// Told before each run how many of how many are done; answers false to cancel.
using ClassSetProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// A run of "Bilder generieren"; RunGeneration unless a test stands in for it.
using ClassSetRun = std::function<void(RunState&, RunControls&)>;

// The runs of a class set, one or two per structure number, in order. The
// first run that stops ends the set.
ClassSet MakeClassSet(const RunControls& window, const ClassSetRange& range, bool withSolutions,
                      const ClassSetProgress& progress = {}, const ClassSetRun& runOnce = RunGeneration);

}  // namespace beugungsbilder
