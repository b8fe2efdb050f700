// The whole run of "Bilder generieren" on arbitrary settings, drawn on the
// real picture: every run ends with a published picture of one of the two
// sizes, or with a RunMessage or RunTimeError, and within a second. Anything
// else (another exception, a crash, a sanitizer report, a hang) is a finding,
// and so is a reflection list that differs from the literal enumeration's.
//
// A run blocks the window, so a slow input matters too. The run's time is a
// feature of its own (below), so that libFuzzer keeps every input slower
// than all before it and mutates towards slower ones; with the environment
// variable BEUGUNGSBILDER_SLOWEST naming a folder, every input slower than
// all before it in the process is also written there, its name starting with
// its time in microseconds, and the comparison with the literal enumeration
// is left out to search faster (tools/fuzz_slowest.sh).
#include "app/generation_run.hpp"
#include "core/run_errors.hpp"
#include "render/fonts.hpp"
#include "tests/fuzz/run_input.hpp"

#include <QGuiApplication>

#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace beugungsbilder;

// Extra coverage counters, which libFuzzer reads beside its own: one per
// quarter octave of the run's time.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t runTimeBuckets[128];

namespace {

// The thread's processor time, which other work on the machine moves less
// than the wall clock.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const char* SlowestFolder()
{
    static const char* folder = std::getenv("BEUGUNGSBILDER_SLOWEST");
    return folder;
}

void RecordRunTime(double seconds, const std::uint8_t* data, std::size_t size)
{
    const double microseconds = seconds * 1e6;
    const int bucket = microseconds < 1 ? 0 : static_cast<int>(4 * std::log2(microseconds));
    runTimeBuckets[std::min<int>(bucket, std::size(runTimeBuckets) - 1)] = 1;

    const char* folder = SlowestFolder();
    static double slowest = 0;
    if (!folder || !(seconds > slowest))
        return;
    slowest = seconds;
    char name[64];
    std::snprintf(name, sizeof name, "/%010.0f-%d", microseconds, static_cast<int>(getpid()));
    std::ofstream(std::string(folder) + name, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
}

float NoAmplitude(const AtomSites&, std::int32_t, std::int32_t, std::int32_t) { return 1; }

// How an enumeration ended: "" with the list filled, or the error's text.
std::string Collect(const RunState& state, ReflectionList& list, AmplitudeFunction amplitude, bool literal)
{
    try {
        if (literal)
            CollectReflectionsLiteral(EnumerationSettingsOf(state.settings), state.reciprocal, state.layout, state.sites, list, amplitude);
        else
            CollectReflections(EnumerationSettingsOf(state.settings), state.reciprocal, state.layout, state.sites, list);
    } catch (const RunTimeError& error) {
        return error.what();
    }
    return {};
}

// The run's enumeration skips what cannot reach the circle and computes the
// amplitudes together; the literal one must give the same list, bit for bit,
// or the same error. Checked where the literal one is cheap enough to run.
void CompareWithLiteralEnumeration(const RunState& state)
{
    if (state.layout.Scale == 0)
        return;  // the run stopped before its layout: nothing was enumerated
    const double cost = LiteralPairCount(state.settings.SMax, state.reciprocal);
    if (!(cost < 2e5))
        return;
    const bool amplitudesToo = state.sites.SiteCount * 3000.0 < 3e5;
    static ReflectionList fast, literal;
    const std::string fastEnd = Collect(state, fast, nullptr, false);
    const std::string literalEnd = Collect(state, literal, amplitudesToo ? StructureAmplitudeLiteral : NoAmplitude, true);
    bool same = fastEnd == literalEnd;
    if (same && fastEnd.empty()) {
        same = fast.ReflectionCount == literal.ReflectionCount;
        for (int i = 0; same && i < fast.ReflectionCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            same = fast.PixelX[at] == literal.PixelX[at] && fast.PixelY[at] == literal.PixelY[at] &&
                   (!amplitudesToo || std::memcmp(&fast.Amplitude[at], &literal.Amplitude[at], sizeof(float)) == 0);
            if (!same)
                std::fprintf(stderr, "reflection %d differs: (%d, %d) %a against (%d, %d) %a\n", i, fast.PixelX[at],
                             fast.PixelY[at], static_cast<double>(fast.Amplitude[at]), literal.PixelX[at],
                             literal.PixelY[at], static_cast<double>(literal.Amplitude[at]));
        }
    }
    if (!same) {
        std::fprintf(stderr, "the enumerations differ: \"%s\" with %d reflections against \"%s\" with %d\n",
                     fastEnd.c_str(), fast.ReflectionCount, literalEnd.c_str(), literal.ReflectionCount);
        std::abort();
    }
}

void RunOnce(RunState& state, PlainRunControls& controls)
{
    controls.clipboard = QImage();
    controls.noticeShown = false;
    try {
        RunGeneration(state, controls);
    } catch (const RunMessage&) {
        return;
    } catch (const RunTimeError&) {
        return;
    }
    const QSize size = controls.clipboard.size();
    if (!controls.noticeShown || (size != QSize(800, 500) && size != QSize(1600, 1000))) {
        std::fprintf(stderr, "a run ended without its picture (%d × %d)\n", size.width(), size.height());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the application outlives every input, and its
    // destructor, run among the static destructors, would remove the
    // registered faces from a font cache that is already gone.
    static QGuiApplication* const application = new QGuiApplication(*argc, *argv);
    (void)application;
    if (!InstallFonts()) {
        std::fprintf(stderr, "the picture's faces could not be registered\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The group list is built once; every input gets a fresh run state, as a
    // fresh window would, so that a finding replays on its own.
    static const GroupList groups = MakeGroupList(SpaceGroupTable());

    RunState state;
    state.patternBitmap = std::make_unique<Canvas>();
    state.groupLine = groups.groupLine;
    PlainRunControls controls;
    controls.groupItems = groups.items;
    const RunInput input = DecodeRunInput(data, size, controls);
    const double start = ThreadSeconds();
    RunOnce(state, controls);
    RecordRunTime(ThreadSeconds() - start, data, size);
    // A search for slow inputs leaves the comparison, which takes most of the
    // time of an input, to the ordinary fuzzing.
    if (!SlowestFolder())
        CompareWithLiteralEnumeration(state);
    if (input.twice)
        RunOnce(state, controls);
    return 0;
}
