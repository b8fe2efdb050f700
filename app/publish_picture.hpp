#pragma once
#include "app/run_controls.hpp"
#include "app/run_state.hpp"

namespace beugungsbilder {

// Shows a copy of the finished picture in the window, puts it on the clipboard
// and shows the notice. The only step that touches those three, and the
// published picture that saving writes, which it sets as the window shows it.
void PublishPicture(RunState& state, RunControls& controls);

}  // namespace beugungsbilder
