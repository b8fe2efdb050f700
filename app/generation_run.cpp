/*
 * Carries out one generation run as a fixed sequence of steps over the shared RunState. It reads
 * the settings, seeds the structure, picks the group and constrains and reads the lattice. It then
 * derives the reciprocal cell, expands the sites by the group's operators, lays out the panels,
 * collects reflections, draws spots, axes and annotation, and publishes. Each step reads what
 * earlier steps left in the state, so the order cannot change freely. The helpers also write
 * results back into the controls: the constrained direct cells and the reciprocal cell texts.
 */
#include "app/generation_run.hpp"

#include "app/publish_picture.hpp"
#include "app/read_settings.hpp"
#include "catalogue/operator_reader.hpp"
#include "catalogue/space_group_table.hpp"
#include "core/run_errors.hpp"
#include "crystal/lattice.hpp"
#include "crystal/reflections.hpp"
#include "crystal/structure.hpp"
#include "render/draw_annotation.hpp"
#include "render/draw_axes.hpp"
#include "render/draw_spots.hpp"
#include "render/layout_panels.hpp"

namespace beugungsbilder {

namespace {

// The structure is drawn before this test, so even a run without a group has
// reseeded the generator.
void SelectGroup(RunState& state, const RunControls& controls)
{
    state.settings.SelectedGroup = controls.selectedGroup();
    // A negative index means no group is selected in the controls.
    if (state.settings.SelectedGroup < 0)
        throw RunMessage(message_text::kNoGroup);
}

// The forced cells go back to the grid before they are read, so they stay
// forced even when reading stops the run.
void ConstrainAndReadLattice(RunState& state, RunControls& controls)
{
    CellTexts cells = controls.latticeCells();
    // The constraints are taken from the selected group's item and edit the cell texts in place;
    // the returned crystal system is kept for the reciprocal cell.
    state.crystalSystem = ApplyLatticeConstraints(controls.groupItem(state.settings.SelectedGroup), cells);
    controls.setLatticeCells(cells);
    ReadLattice(cells, state.lattice);
}

void ShowReciprocalCell(RunState& state, RunControls& controls)
{
    // Uses the crystal system from the lattice step and the wavelength from the settings. It fills
    // both the reciprocal cell and its shortest length, which DrawSpots uses later.
    ComputeReciprocalCell(state.crystalSystem, state.lattice, state.settings.Wavelength, state.reciprocal,
                          state.minReciprocalLength);
    controls.setReciprocalCells(ReciprocalCellTexts(state.reciprocal));
}

}  // namespace

void RunGeneration(RunState& state, RunControls& controls)
{
    RunSettings& settings = state.settings;
    // The run draws into the bitmap the state already owns, so state.patternBitmap must be set
    // before a run.
    Canvas& picture = *state.patternBitmap;

    ReadSettings(state, controls);
    SeedStructure(settings.StructureNumber, state.random, state.sites);
    SelectGroup(state, controls);
    ConstrainAndReadLattice(state, controls);
    ShowReciprocalCell(state, controls);
    // Reads the operators for the selected group into the state; ExpandSites needs them next.
    ReadOperators(SpaceGroupTable(), state.groupLine, settings.SelectedGroup, state.operators);
    ExpandSites(state.operators, state.sites);
    // The layout comes before the reflections because CollectReflections and all drawing steps
    // read state.layout.
    LayoutPanels(settings, state.layout, picture);
    CollectReflections(EnumerationSettingsOf(settings), state.reciprocal, state.layout, state.sites, state.reflections);
    DrawSpots(settings, state.reflections, state.minReciprocalLength, state.layout, state.maxSpotRadius, picture);
    DrawAxes(settings, state.reciprocal, state.layout, picture);
    DrawAnnotation(settings, state.reciprocal, state.lattice, state.layout, controls.groupItem(settings.SelectedGroup),
                   controls.freeText(), picture);
    // Reached only when no earlier step has thrown, so only a complete picture is published.
    PublishPicture(state, controls);
}

}  // namespace beugungsbilder
