#pragma once
#include "app/run_controls.hpp"
#include "app/run_state.hpp"

namespace beugungsbilder {

// Reads the run's options from the window into the settings and sizes the
// picture. A limit that is not a number ends the run with its conversion error.
void ReadSettings(RunState& state, const RunControls& controls);

}  // namespace beugungsbilder
