#pragma once
// RunControls over plain values: the whole run without a window. The class
// set makes its pictures this way, on a run state of its own, and so do the
// fuzzer, the benchmark, the sweeps, the end-to-end reference and the
// regression cases. The group list is the program's own, built from the
// compiled-in table as the window builds it; what the run publishes is kept
// for inspection.

#include "app/generation_run.hpp"
#include "app/run_controls.hpp"
#include "app/run_state.hpp"
#include "app/window_defaults.hpp"
#include "catalogue/group_list.hpp"
#include "catalogue/space_group_table.hpp"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

namespace beugungsbilder {

struct PlainRunControls : RunControls {
    int wavelength = 0, resolution = 0, presentation = 0, layer = 0;
    bool axes = true;
    std::string limit = kDefaultLimitText, structureNumber = kDefaultStructureNumberText, text;
    int group = 0;
    std::vector<std::string> groupItems;
    CellTexts cells = kDefaultLatticeCells;
    CellTexts reciprocalCells;
    QImage shown, clipboard;
    bool noticeShown = false;

    int wavelengthIndex() const override { return wavelength; }
    int resolutionIndex() const override { return resolution; }
    int presentationIndex() const override { return presentation; }
    int layerIndex() const override { return layer; }
    bool axesChecked() const override { return axes; }
    std::string limitText() const override { return limit; }
    std::string structureNumberText() const override { return structureNumber; }
    std::string freeText() const override { return text; }
    int selectedGroup() const override { return group; }
    // The window's list answers an index outside it with an empty text.
    std::string groupItem(int index) const override
    {
        if (index < 0 || index >= static_cast<int>(groupItems.size()))
            return {};
        return groupItems[static_cast<std::size_t>(index)];
    }
    CellTexts latticeCells() const override { return cells; }
    void setLatticeCells(const CellTexts& texts) override { cells = texts; }
    void setReciprocalCells(const CellTexts& texts) override { reciprocalCells = texts; }
    void showPicture(const QImage& picture) override { shown = picture; }
    void putOnClipboard(const QImage& picture) override { clipboard = picture; }
    void showClipboardNotice() override { noticeShown = true; }
};

// A run state as InitializeForm leaves it, and the group list beside it.
inline void InitializePlainRun(RunState& state, PlainRunControls& controls)
{
    state.patternBitmap = std::make_unique<Canvas>();
    GroupList list = MakeGroupList(SpaceGroupTable());
    controls.groupItems = std::move(list.items);
    state.groupLine = list.groupLine;
}

// One window's worth of run state over plain controls, ready for runs.
struct WindowlessRun {
    RunState state;
    PlainRunControls controls;
    WindowlessRun() { InitializePlainRun(state, controls); }
    // "Bilder generieren": a RunMessage or RunTimeError ends it as in the window.
    void Generate() { RunGeneration(state, controls); }
};

// Every input of the window as a run would read it at this moment, copied
// into the plain controls, so that later runs on them can neither change the
// window nor be changed by it. The group list stays the program's own, which
// is the window's: both are built from the same table.
inline void CopyInputs(const RunControls& window, PlainRunControls& controls)
{
    controls.wavelength = window.wavelengthIndex();
    controls.resolution = window.resolutionIndex();
    controls.presentation = window.presentationIndex();
    controls.layer = window.layerIndex();
    controls.axes = window.axesChecked();
    controls.limit = window.limitText();
    controls.structureNumber = window.structureNumberText();
    controls.text = window.freeText();
    controls.group = window.selectedGroup();
    controls.cells = window.latticeCells();
}

}  // namespace beugungsbilder
