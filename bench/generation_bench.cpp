// Times the generation run without the window and the clipboard (the run of
// "Bilder generieren" over plain controls, drawing and publishing included),
// and its enumeration on its own, on the real catalogue. Beside the
// enumeration it times, in the same process, the literal evaluation the run
// must reproduce: the enumeration of every index pair with the
// extended-precision amplitude of each point (CollectReflectionsLiteral), and
// prints the ratio. Then the same for the slowest inputs the run fuzzer's
// search has found (the files slow-* among its kept inputs), slowest first.
//
//   beugungsbilder_bench [--quick] [--literal-seconds S]
//
// Every figure is the median of repeated runs, in processor time of the one
// thread a run takes (the wall clock counts what others on the machine take
// too, though they still slow the caches down); the load average is printed
// before and after, since other work on the machine moves the figures. The
// literal evaluation runs in a child process that is stopped after S seconds
// (default 20, or 5 with --quick) where it would visit more than 10^8 pairs:
// on some inputs it would take hours.
//
// A list or an amplitude that differs from the literal evaluation's is
// printed as "DIFFERENT LIST" or "DIFFERENT BITS" and makes the exit status 1,
// so that the test command, which runs the quick form, fails on it.

#include "app/class_set.hpp"
#include "app/class_set_pages.hpp"
#include "crystal/amplitude_kernel.hpp"
#include "crystal/reflections.hpp"
#include "core/run_errors.hpp"
#include "render/fonts.hpp"
#include "tests/fuzz/run_input.hpp"
#include "tests/support/plain_run_controls.hpp"

#include <QGuiApplication>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace beugungsbilder;

namespace {

// Set once any fast result differs from the literal evaluation's.
bool anyDifference = false;

struct Case {
    const char* name;
    const char* group;  // number and symbol as the group list shows them
    CellTexts cell;
    const char* limit;
    std::int32_t resolution;
};

// Sets the window's inputs for the case, as a teacher would type them.
void Enter(const Case& c, WindowlessRun& run)
{
    run.controls.group = FindGroup(run.controls, c.group);
    if (run.controls.group < 0) {
        std::fprintf(stderr, "no group %s in the catalogue\n", c.group);
        std::exit(1);
    }
    run.controls.cells = c.cell;
    run.controls.limit = c.limit;
    run.controls.resolution = c.resolution - 1;
}

struct Timing {
    double median = 0;  // seconds
    double min = 0;
    int runs = 0;
};

// The processor time of this thread: a run takes one core, and on a shared
// machine the wall clock also counts the time others take it away.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Repeats `work` until `budget` seconds have passed (at least `minRuns`,
// at most `maxRuns` times).
template <class Work>
Timing Time(Work work, double budget, int minRuns, int maxRuns)
{
    std::vector<double> seconds;
    double total = 0;
    while (static_cast<int>(seconds.size()) < maxRuns && (static_cast<int>(seconds.size()) < minRuns || total < budget)) {
        const double start = ThreadSeconds();
        work();
        const double elapsed = ThreadSeconds() - start;
        seconds.push_back(elapsed);
        total += elapsed;
    }
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    return {n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2, seconds.front(), static_cast<int>(n)};
}

bool SameList(const ReflectionList& a, const ReflectionList& b)
{
    if (a.ReflectionCount != b.ReflectionCount)
        return false;
    const std::size_t n = static_cast<std::size_t>(a.ReflectionCount);
    return std::memcmp(a.Amplitude.data(), b.Amplitude.data(), n * sizeof(float)) == 0
           && std::memcmp(a.PixelX.data(), b.PixelX.data(), n * sizeof(std::int32_t)) == 0
           && std::memcmp(a.PixelY.data(), b.PixelY.data(), n * sizeof(std::int32_t)) == 0;
}

struct ChildTiming {
    bool finished = false;
    bool sameList = false;
    Timing timing;
};

// Times `work` in a child process, which is killed once `limit` seconds have
// passed; `same` tells whether the child's list equals ours.
template <class Work, class Same>
ChildTiming TimeInChild(Work work, Same same, double budget, double limit)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        ChildTiming result;
        result.timing = Time(work, budget, 1, 9);
        result.sameList = same();
        result.finished = true;
        const ssize_t written = write(channel[1], &result, sizeof result);
        _exit(written == sizeof result ? 0 : 1);
    }
    close(channel[1]);
    ChildTiming result;
    pollfd wait{channel[0], POLLIN, 0};
    if (child > 0 && poll(&wait, 1, static_cast<int>(limit * 1000)) > 0) {
        if (read(channel[0], &result, sizeof result) != sizeof result)
            result = {};
    } else if (child > 0) {
        kill(child, SIGKILL);
    }
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return result;
}

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

std::string Milliseconds(double seconds)
{
    char text[32];
    const double ms = seconds * 1e3;
    std::snprintf(text, sizeof text, ms < 0.1 ? "%.4f ms" : ms < 10 ? "%.3f ms" : "%.1f ms", ms);
    return text;
}

void PrintRow(const std::string& what, const Timing& ours, const Timing* literal, const std::string& note)
{
    std::printf("  %-30s %12s", what.c_str(), Milliseconds(ours.median).c_str());
    if (literal)
        std::printf(" %12s %9.1fx", Milliseconds(literal->median).c_str(), literal->median / ours.median);
    else
        std::printf(" %12s %10s", "-", "");
    std::printf("   %s\n", note.c_str());
}

// The Miller indices of a list, in list order: what the literal enumeration
// hands to the amplitude.
struct RecordedIndices {
    std::int32_t hkl[kMaxReflections][3];
    int count = 0;
};
RecordedIndices recorded;

float Record(const AtomSites&, std::int32_t h, std::int32_t k, std::int32_t l)
{
    if (recorded.count < kMaxReflections) {
        recorded.hkl[recorded.count][0] = h;
        recorded.hkl[recorded.count][1] = k;
        recorded.hkl[recorded.count][2] = l;
        ++recorded.count;
    }
    return 0;
}

// The amplitudes alone, of the largest list: kernel against the literal loop.
void TimeAmplitudes(const RunState& run, bool quick)
{
    recorded.count = 0;
    ReflectionList scratch;
    CollectReflectionsLiteral(EnumerationSettingsOf(run.settings), run.reciprocal, run.layout, run.sites, scratch,
                              Record);
    static float fast[kMaxReflections], literal[kMaxReflections];
    amplitude_kernel::Counters counters;
    amplitude_kernel::Options options;
    options.counters = &counters;
    amplitude_kernel::StructureAmplitudes(run.sites, recorded.hkl, recorded.count, fast, options);
    const Timing ours = Time(
        [&] { amplitude_kernel::StructureAmplitudes(run.sites, recorded.hkl, recorded.count, fast); }, quick ? 0.1 : 1,
        5, 200);
    const Timing literalTiming = Time(
        [&] {
            for (int j = 0; j < recorded.count; ++j)
                literal[j] = StructureAmplitudeLiteral(run.sites, recorded.hkl[j][0], recorded.hkl[j][1],
                                                         recorded.hkl[j][2]);
        },
        quick ? 0.5 : 3, quick ? 1 : 3, 9);
    const bool same = std::memcmp(fast, literal, static_cast<std::size_t>(recorded.count) * sizeof(float)) == 0;
    anyDifference |= !same;
    char note[256];
    std::snprintf(note, sizeof note,
                  "%d x %d sites, %s, %lld with shared phases, %lld chunks replayed, %lld extended steps of %lld; %s",
                  recorded.count, run.sites.SiteCount, amplitude_kernel::IsaName(options.isa),
                  static_cast<long long>(counters.sharedReflections), static_cast<long long>(counters.replayedChunks),
                  static_cast<long long>(counters.extendedSteps),
                  static_cast<long long>(recorded.count) * run.sites.SiteCount, same ? "same bits" : "DIFFERENT BITS");
    PrintRow("amplitudes only", ours, &literalTiming, note);
}

// Generate, as "Bilder generieren" does; a run may end with its message.
std::string GenerateOnce(WindowlessRun& run)
{
    try {
        run.Generate();
    } catch (const RunMessage& message) {
        return message.what();
    } catch (const RunTimeError& error) {
        return error.what();
    }
    return {};
}

// The enumeration, and how it ended: "" with the list filled, or the error's text.
template <class Enumerate>
std::string EnumerateOnce(Enumerate enumerate)
{
    try {
        enumerate();
    } catch (const RunTimeError& error) {
        return error.what();
    }
    return {};
}

// Times the whole run and, where the run got as far, its enumeration beside
// the literal one.
void Measure(WindowlessRun& run, bool quick, double literalSeconds)
{
    const std::string end = GenerateOnce(run);
    const Timing whole = Time([&] { GenerateOnce(run); }, quick ? 0.1 : 1, 5, 2000);
    PrintRow("whole run", whole, nullptr, end.empty() ? "structure to published picture" : "ends with \"" + end + "\"");
    const RunState& state = run.state;
    if (state.layout.Scale == 0)
        return;  // the run stopped before its layout: nothing was enumerated
    const EnumerationSettings settings = EnumerationSettingsOf(state.settings);
    const double pairs = LiteralPairCount(state.settings.SMax, state.reciprocal);

    auto fast = std::make_unique<ReflectionList>();
    auto literal = std::make_unique<ReflectionList>();
    std::string fastEnd, literalEnd;
    const Timing ours = Time(
        [&] {
            fastEnd = EnumerateOnce(
                [&] { CollectReflections(settings, state.reciprocal, state.layout, state.sites, *fast); });
        },
        quick ? 0.1 : 1, 5, 2000);
    char note[200];
    std::snprintf(note, sizeof note, "%d reflections, %d sites%s%s; full enumeration up to %.3g pairs",
                  fast->ReflectionCount, state.sites.SiteCount, fastEnd.empty() ? "" : ", then ", fastEnd.c_str(),
                  pairs);
    // A literal evaluation of at most 10^8 pairs ends within a few seconds
    // (its 2995 amplitudes take about one), so it is never stopped: the
    // comparison of its list is what the test command relies on, and on a
    // busy machine it may take many times as long.
    const double limit = pairs <= 1e8 ? std::max(literalSeconds, 120.0) : literalSeconds;
    const ChildTiming literalTiming = TimeInChild(
        [&] {
            literalEnd = EnumerateOnce(
                [&] { CollectReflectionsLiteral(settings, state.reciprocal, state.layout, state.sites, *literal); });
        },
        [&] { return fastEnd == literalEnd && SameList(*fast, *literal); }, quick ? 0.5 : 3, limit);
    if (literalTiming.finished) {
        anyDifference |= !literalTiming.sameList;
        PrintRow("enumeration", ours, &literalTiming.timing,
                 note + std::string(literalTiming.sameList ? "; same list" : "; DIFFERENT LIST"));
    } else {
        char stopped[64];
        std::snprintf(stopped, sizeof stopped, "; literal evaluation stopped after %g s", limit);
        PrintRow("enumeration", ours, nullptr, note + std::string(stopped));
    }
}

// An input of the run fuzzer, decoded as the fuzzer decodes it.
struct SlowInput {
    std::string name, summary;
    std::unique_ptr<WindowlessRun> run;
    double seconds = 0;  // one whole run, for the order
};

// A field as typed, with the bytes a terminal would not show as \xNN.
std::string Printable(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown;
}

std::string Summary(const PlainRunControls& controls)
{
    std::string text = (controls.group >= 0 && controls.group < static_cast<int>(controls.groupItems.size()))
                           ? controls.groupItems[static_cast<std::size_t>(controls.group)]
                           : "no group";
    text.erase(0, text.find_first_not_of(' '));
    text += ", cell";
    for (const std::string& cell : controls.cells)
        text += " \"" + Printable(cell) + "\"";
    text += ", limit \"" + Printable(controls.limit) + "\", structure \"" + Printable(controls.structureNumber) + "\"";
    return text;
}

std::vector<SlowInput> SlowInputs(bool quick)
{
    std::vector<SlowInput> inputs;
    const std::filesystem::path folder = BEUGUNGSBILDER_RUN_INPUTS;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("slow-", 0) != 0)
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        SlowInput input{name, {}, std::make_unique<WindowlessRun>()};
        DecodeRunInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), input.run->controls);
        input.summary = Summary(input.run->controls);
        GenerateOnce(*input.run);
        input.seconds = Time([&] { GenerateOnce(*input.run); }, quick ? 0.02 : 0.2, 3, 50).median;
        inputs.push_back(std::move(input));
    }
    std::sort(inputs.begin(), inputs.end(), [](const SlowInput& a, const SlowInput& b) { return a.seconds > b.seconds; });
    if (inputs.size() > 10)
        inputs.resize(10);
    return inputs;
}

// A class set of 30 pupils with their solutions at the largest list, its
// runs and its PDF's pages, beside one run of the same settings. A teacher
// waits for it in one go; it should be ready within 2 s.
void TimeClassSet(bool quick)
{
    constexpr double kTargetSeconds = 2;
    WindowlessRun window;
    Enter({"class set", "225 FM-3M", {"4000", "4000", "4000", "90", "90", "90"}, "2", 2}, window);
    const std::string end = GenerateOnce(window);
    const Timing one = Time([&] { GenerateOnce(window); }, quick ? 0.1 : 1, 5, 2000);
    std::size_t bytes = 0;
    const ClassSetRange range{1, kDefaultClassSetSheets};
    const Timing set = Time(
        [&] {
            const ClassSet made = MakeClassSet(window.controls, range, true);
            bytes = static_cast<std::size_t>(ClassSetPdf(made.sheets, true, PaperFormat::A4).size());
        },
        quick ? 0.1 : 5, quick ? 1 : 3, 21);
    std::printf("class set (225 FM-3M, a = 4000 pm, limit 2, resolution 2)\n");
    std::printf("  %-30s %12s %12s %9.1fx   %s\n", "30 pupils with solutions", Milliseconds(set.median).c_str(),
                Milliseconds(one.median).c_str(), set.median / one.median,
                (std::string("ratio to one run beside it") + (end.empty() ? "" : " (which ends with \"" + end + "\")") +
                 "; PDF of " + std::to_string(bytes / 1024) + " KiB; " +
                 (set.median < kTargetSeconds ? "within" : "OVER") + " the 2 s a teacher should wait")
                    .c_str());
}

// The resident memory of this process, in KiB (0 where it cannot be read).
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// Runs repeated as a teacher repeats them, on one window's run state: the
// largest list in both presentations and resolutions, the defaults, runs
// that end with a message or an error report, a class set now and then.
// The resident memory after a few rounds and after all of them must be the
// same, give or take what the allocator keeps: a run holds nothing over.
void MeasureMemory(bool quick)
{
    const int rounds = quick ? 40 : 400;
    const int warmRounds = 10;
    WindowlessRun window;
    Enter({"memory", "225 FM-3M", {"4000", "4000", "4000", "90", "90", "90"}, "2", 2}, window);
    PlainRunControls& controls = window.controls;
    const PlainRunControls largest = controls;
    auto round = [&](int i) {
        controls = largest;
        controls.presentation = i % 2;
        controls.resolution = (i / 2) % 2;
        controls.structureNumber = std::to_string(i);
        GenerateOnce(window);
        controls.group = 0;
        controls.cells = {"900", "1100", "1350", "90.0", "110.0", "90.0"};
        controls.limit = "0.4";
        GenerateOnce(window);
        controls.limit = "0";  // ends with "Gleitkommadivision durch Null."
        GenerateOnce(window);
        controls.group = -1;  // ends with "Bitte Raumgruppe wählen!"
        GenerateOnce(window);
        controls.group = 0;
        controls.cells[4] = "180.001";  // huge reciprocal lengths
        controls.limit = "0.4";
        GenerateOnce(window);
        if (i % 20 == 0)
            (void)MakeClassSet(largest, ClassSetRange{1, 3}, true);
    };
    for (int i = 0; i < warmRounds; ++i)
        round(i);
    const long warm = ResidentKiB();
    long largestSeen = warm;
    for (int i = warmRounds; i < rounds; ++i) {
        round(i);
        largestSeen = std::max(largestSeen, ResidentKiB());
    }
    const long after = ResidentKiB();
    std::printf("\nmemory (one window's runs: largest list, defaults, messages, a class set every 20th round)\n");
    std::printf("  resident after %d rounds %.1f MiB, after %d rounds %.1f MiB (%+ld KiB), at most %.1f MiB; %s\n",
                warmRounds, warm / 1024.0, rounds, after / 1024.0, after - warm, largestSeen / 1024.0,
                after - warm <= 1024 ? "flat" : "GROWS");
}

}  // namespace

int main(int argc, char** argv)
{
    bool quick = false;
    double literalSeconds = 0;  // the literal evaluation is stopped after this
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--literal-seconds") == 0 && i + 1 < argc)
            literalSeconds = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--quick] [--literal-seconds S]\n", argv[0]);
            return 2;
        }
    }
    if (literalSeconds <= 0)
        literalSeconds = quick ? 5 : 20;  // the quick form runs in the test command
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFonts();

    const CellTexts defaults = {"900", "1100", "1350", "90", "110", "90"};
    const Case cases[] = {
        {"window defaults", "302 P121", defaults, "0.4", 1},
        {"largest list, resolution 1", "225 FM-3M", defaults, "2", 1},
        {"largest list, resolution 2", "225 FM-3M", defaults, "2", 2},
        {"beta 179.999, limit 100", "302 P121", {"900", "1100", "1350", "90", "179.999", "90"}, "100", 1},
        {"c 10^6 pm, limit 100", "302 P121", {"900", "1100", "1000000", "90", "110", "90"}, "100", 1},
        {"beta 179.999, c 10^6 pm, limit 100", "302 P121", {"900", "1100", "1000000", "90", "179.999", "90"}, "100", 1},
        {"beta 179.999, c 10^9 pm", "302 P121", {"900", "1100", "1e9", "90", "179.999", "90"}, "0.4", 1},
        {"beta 0.00002, a and c 10^7 pm", "302 P121", {"1e7", "1100", "1e7", "90", "0.00002", "90"}, "0.4", 1},
    };

    std::printf("Beugungsbilder generation benchmark (load average %s)\n", LoadAverage().c_str());
    std::printf("amplitude kernel: %s; the literal evaluation is the enumeration of every pair with the\n"
                "extended-precision amplitude of each point. Medians.\n\n",
                amplitude_kernel::IsaName(amplitude_kernel::BestIsa()));
    std::printf("  %-30s %12s %12s %10s\n", "", "ours", "literal", "ratio");

    for (const Case& c : cases) {
        std::printf("%s (%s, limit %s)\n", c.name, c.group, c.limit);
        auto run = std::make_unique<WindowlessRun>();
        Enter(c, *run);
        Measure(*run, quick, literalSeconds);
        if (std::strcmp(c.name, "largest list, resolution 1") == 0)
            TimeAmplitudes(run->state, quick);
    }

    TimeClassSet(quick);

    // The slowest inputs the run fuzzer's search has found, slowest first.
    std::vector<SlowInput> slow = SlowInputs(quick);
    std::printf("\nthe slowest %zu inputs found (tests/fuzz/inputs/generation_run/slow-*), slowest first\n",
                slow.size());
    for (SlowInput& input : slow) {
        std::printf("%s: %s\n", input.name.c_str(), input.summary.c_str());
        // Their literal evaluations mostly take hours; the quick form gives each a second.
        Measure(*input.run, quick, quick ? 1 : literalSeconds);
    }
    MeasureMemory(quick);
    std::printf("\nload average %s\n", LoadAverage().c_str());
    if (anyDifference)
        std::printf("the fast results differ from the literal evaluation's\n");
    return anyDifference ? 1 : 0;
}
