#pragma once
// The four pictures that the tests of other programs' readings save and read
// back: each resolution in each presentation, of a run with the window's
// defaults.

#include "app/picture_saving.hpp"
#include "tests/support/plain_run_controls.hpp"

namespace beugungsbilder {

struct SamplePicture {
    int resolution, presentation;
    const char* name;
};

inline constexpr SamplePicture kSamplePictures[] = {
    {0, 0, "normal, Aufgabe"},
    {0, 1, "normal, Lösung"},
    {1, 0, "hoch, Aufgabe"},
    {1, 1, "hoch, Lösung"},
};

// The picture that "Bilder generieren" publishes for the sample.
inline PublishedPicture Published(const SamplePicture& sample)
{
    WindowlessRun run;
    run.controls.resolution = sample.resolution;
    run.controls.presentation = sample.presentation;
    run.controls.text = "Beugung 1";
    run.Generate();
    return run.state.published;
}

}  // namespace beugungsbilder
