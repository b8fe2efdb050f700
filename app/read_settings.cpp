#include "app/read_settings.hpp"

#include "app/wavelength_choices.hpp"

#include "core/checked_arithmetic.hpp"
#include "core/number_readers.hpp"

namespace beugungsbilder {

void ReadSettings(RunState& state, const RunControls& controls)
{
    RunSettings& settings = state.settings;

    // "hoch" doubles the picture; any other item gives the normal size.
    settings.ResolutionFactor = controls.resolutionIndex() == 1 ? 2 : 1;

    // Every later step takes the picture's size from the picture itself.
    Canvas& picture = *state.patternBitmap;
    picture.setSize(kBasePictureWidth * settings.ResolutionFactor, kBasePictureHeight * settings.ResolutionFactor);
    settings.PictureWidth = picture.width();
    settings.PictureHeight = picture.height();

    const int wavelength = controls.wavelengthIndex();
    CheckIndex(wavelength, static_cast<int>(kWavelengthChoices.size()));
    settings.Wavelength = kWavelengthChoices[static_cast<std::size_t>(wavelength)].picometres;

    settings.SMax = ReadSingle(controls.limitText());

    // "Lösung" always shows the axes; only "Aufgabe" asks the check box.
    settings.AxesOn = true;
    if (controls.presentationIndex() == 0) {
        settings.ExerciseMode = true;
        if (!controls.axesChecked())
            settings.AxesOn = false;
    } else {
        settings.ExerciseMode = false;
    }

    settings.LayerIndex = controls.layerIndex() == 0 ? 0 : 1;

    settings.StructureNumber = ReadWholeNumber(controls.structureNumberText());
}

}  // namespace beugungsbilder
