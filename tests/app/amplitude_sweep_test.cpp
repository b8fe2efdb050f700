// The whole catalogue at the window's defaults and the largest list: the fast
// enumeration and amplitudes against the literal ones, bit for bit.

#include "crystal/amplitude_kernel.hpp"
#include "crystal/reflections.hpp"
#include "tests/crystal/amplitude_oracle.hpp"
#include "tests/crystal/isa_cases.hpp"
#include "tests/support/plain_run_controls.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace beugungsbilder {

namespace {

using amplitude_kernel::Isa;

// The window's run without the window: the default cell as typed, forced by
// the group's crystal system, the picture drawn and published.
const RunState& Generate(WindowlessRun& run, int group, std::int32_t structureNumber, std::int32_t layer,
                         const char* limit, std::int32_t resolution)
{
    run.controls.group = group;
    run.controls.structureNumber = std::to_string(structureNumber);
    run.controls.layer = layer;
    run.controls.limit = limit;
    run.controls.resolution = resolution - 1;
    run.Generate();
    return run.state;
}

// The literal enumeration records the Miller indices it hands to the
// amplitude, so every instruction set can be checked on the same reflections.
struct Recorded {
    std::int32_t hkl[kMaxReflections][3];
    int count = 0;
    void Add(std::int32_t h, std::int32_t k, std::int32_t l)
    {
        ASSERT_LT(count, kMaxReflections);
        hkl[count][0] = h;
        hkl[count][1] = k;
        hkl[count][2] = l;
        ++count;
    }
} recorded;

float RecordOracle(const AtomSites& sites, std::int32_t h, std::int32_t k, std::int32_t l)
{
    recorded.Add(h, k, l);
    return amplitude_oracle::Amplitude(sites, h, k, l);
}

float RecordLiteral(const AtomSites& sites, std::int32_t h, std::int32_t k, std::int32_t l)
{
    recorded.Add(h, k, l);
    return StructureAmplitudeLiteral(sites, h, k, l);
}

// Count, order, pixels and amplitude bits; returns the number of differing
// entries so that a broken run reports once, not thousands of times.
int Differences(const ReflectionList& fast, const ReflectionList& literal)
{
    EXPECT_EQ(fast.ReflectionCount, literal.ReflectionCount);
    int differences = 0;
    for (int i = 0; i < literal.ReflectionCount && i < fast.ReflectionCount; ++i) {
        const std::size_t e = static_cast<std::size_t>(i);
        if (fast.PixelX[e] != literal.PixelX[e] || fast.PixelY[e] != literal.PixelY[e]
            || std::bit_cast<std::uint32_t>(fast.Amplitude[e]) != std::bit_cast<std::uint32_t>(literal.Amplitude[e]))
            ++differences;
    }
    return differences;
}

// The amplitudes of the recorded reflections on one instruction set, against
// the literal list's.
int IsaDifferences(Isa isa, const AtomSites& sites, const ReflectionList& literal)
{
    EXPECT_EQ(recorded.count, literal.ReflectionCount);
    int differences = 0;
    std::vector<float> amplitudes(static_cast<std::size_t>(recorded.count));
    amplitude_kernel::Options options;
    options.isa = isa;
    const int count = recorded.count;
    EXPECT_EQ(amplitude_kernel::StructureAmplitudes(sites, recorded.hkl, count, amplitudes.data(), options), count);
    for (int i = 0; i < count; ++i)
        if (std::bit_cast<std::uint32_t>(amplitudes[static_cast<std::size_t>(i)])
            != std::bit_cast<std::uint32_t>(literal.Amplitude[static_cast<std::size_t>(i)]))
            ++differences;
    return differences;
}

TEST(AmplitudeSweep, EveryGroupAtTheWindowDefaults)
{
    WindowlessRun windowless;
    const int groups = static_cast<int>(windowless.controls.groupItems.size());
    ASSERT_EQ(groups, 228);
    for (int group = 0; group < groups; ++group) {
        for (const std::int32_t structure : {1, 2, 7, 1000}) {
            for (const std::int32_t layer : {0, 1}) {
                SCOPED_TRACE(windowless.controls.groupItems[static_cast<std::size_t>(group)] + " structure "
                             + std::to_string(structure) + " layer " + std::to_string(layer));
                const RunState& run = Generate(windowless, group, structure, layer, "0.4", 1);
                const ReflectionList& fast = run.reflections;
                ReflectionList literal;
                recorded.count = 0;
                CollectReflectionsLiteral(EnumerationSettingsOf(run.settings), run.reciprocal, run.layout, run.sites,
                                          literal, RecordOracle);
                ASSERT_GT(literal.ReflectionCount, 200);
                ASSERT_EQ(Differences(fast, literal), 0);
            }
        }
    }
}

TEST(AmplitudeSweep, TheLargestListAtBothResolutions)
{
    // Fm-3m: 960 sites; a limit of 2 fills all 2995 entries (the cubic cell
    // of a = 900 pm puts 2023 in the first plane).
    WindowlessRun windowless;
    const int group = FindGroup(windowless.controls, "225 FM-3M");
    ASSERT_GE(group, 0);

    const RunState& normal = Generate(windowless, group, 1, 0, "2", 1);
    ASSERT_EQ(normal.sites.SiteCount, 960);
    ReflectionList literal;
    recorded.count = 0;
    CollectReflectionsLiteral(EnumerationSettingsOf(normal.settings), normal.reciprocal, normal.layout, normal.sites,
                              literal, RecordLiteral);
    ASSERT_EQ(literal.ReflectionCount, 2995);

    // The oracle the catalogue sweep relies on, held to the literal evaluation.
    int oracleDifferences = 0;
    for (int i = 0; i < recorded.count; ++i) {
        const std::int32_t* hkl = recorded.hkl[i];
        if (std::bit_cast<std::uint32_t>(amplitude_oracle::Amplitude(normal.sites, hkl[0], hkl[1], hkl[2]))
            != std::bit_cast<std::uint32_t>(literal.Amplitude[static_cast<std::size_t>(i)]))
            ++oracleDifferences;
    }
    EXPECT_EQ(oracleDifferences, 0);

    const ReflectionList fast = normal.reflections;
    EXPECT_EQ(Differences(fast, literal), 0);

    // The high resolution changes the scale and the pixel rounding only: the
    // same reflections in the same order, the pixels as the literal
    // enumeration rounds them.
    const RunState& high = Generate(windowless, group, 1, 0, "2", 2);
    ReflectionList highLiteral;
    CollectReflectionsLiteral(EnumerationSettingsOf(high.settings), high.reciprocal, high.layout, high.sites,
                              highLiteral,
                              [](const AtomSites&, std::int32_t, std::int32_t, std::int32_t) { return 0.0f; });
    for (int i = 0; i < highLiteral.ReflectionCount; ++i)
        highLiteral.Amplitude[static_cast<std::size_t>(i)] = literal.Amplitude[static_cast<std::size_t>(i)];
    const ReflectionList& highFast = high.reflections;
    EXPECT_EQ(Differences(highFast, highLiteral), 0);
    EXPECT_NE(highFast.PixelX[100], fast.PixelX[100]);
}

// Every instruction set on one structure per group, at both layers, and on
// the largest list: the run has checked only the processor's best one.
class AmplitudeSweepOnIsa : public OnEachIsa {};
INSTANTIATE_TEST_SUITE_P(Isas, AmplitudeSweepOnIsa, ::testing::ValuesIn(amplitude_kernel::kEveryIsa), IsaCaseName);

TEST_P(AmplitudeSweepOnIsa, EveryGroupAndTheLargestList)
{
    WindowlessRun windowless;
    const int groups = static_cast<int>(windowless.controls.groupItems.size());
    for (int group = 0; group < groups; ++group) {
        for (const std::int32_t layer : {0, 1}) {
            SCOPED_TRACE(windowless.controls.groupItems[static_cast<std::size_t>(group)] + " layer "
                         + std::to_string(layer));
            const RunState& run = Generate(windowless, group, 1, layer, "0.4", 1);
            ReflectionList literal;
            recorded.count = 0;
            CollectReflectionsLiteral(EnumerationSettingsOf(run.settings), run.reciprocal, run.layout, run.sites,
                                      literal, RecordOracle);
            ASSERT_EQ(IsaDifferences(GetParam(), run.sites, literal), 0);
        }
    }

    const RunState& largest = Generate(windowless, FindGroup(windowless.controls, "225 FM-3M"), 1, 0, "2", 1);
    ReflectionList literal;
    recorded.count = 0;
    CollectReflectionsLiteral(EnumerationSettingsOf(largest.settings), largest.reciprocal, largest.layout,
                              largest.sites, literal, RecordLiteral);
    ASSERT_EQ(literal.ReflectionCount, 2995);
    EXPECT_EQ(IsaDifferences(GetParam(), largest.sites, literal), 0);
}

}  // namespace

}  // namespace beugungsbilder
