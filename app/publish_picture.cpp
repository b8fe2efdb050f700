#include "app/publish_picture.hpp"

#include "core/checked_arithmetic.hpp"
#include "render/picture_resolution.hpp"

namespace beugungsbilder {

void PublishPicture(RunState& state, RunControls& controls)
{
    // A deep copy: the next run draws on the same picture, and what the window
    // and the clipboard hold must not change with it.
    const QImage picture = state.patternBitmap->image().copy();
    const RunSettings& settings = state.settings;
    state.published = {picture, state.patternBitmap->recording(),
                       CheckedMultiply(kPictureDotsPerInch, settings.ResolutionFactor),
                       ProposedBaseName(controls.groupItem(settings.SelectedGroup), settings.StructureNumber,
                                        settings.ExerciseMode)};
    controls.showPicture(picture);
    controls.putOnClipboard(picture);
    controls.showClipboardNotice();
}

}  // namespace beugungsbilder
