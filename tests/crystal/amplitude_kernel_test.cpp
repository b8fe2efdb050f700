// The amplitude kernel's own premises and its edges: the accuracy its error
// bounds assume, the extended-precision path, batches of any length, indices
// beyond the fast range, and the reflections the literal evaluation refuses.

#include "tests/support/expected_texts.hpp"
#include "crystal/amplitude_kernel.hpp"

#include "core/run_errors.hpp"
#include "crystal/reflections.hpp"
#include "crystal_fixtures.hpp"
#include "isa_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace beugungsbilder {

namespace {

using namespace crystal_fixtures;
using amplitude_kernel::Isa;

class AmplitudeKernelOnIsa : public OnEachIsa {};
INSTANTIATE_TEST_SUITE_P(Isas, AmplitudeKernelOnIsa, ::testing::ValuesIn(amplitude_kernel::kEveryIsa), IsaCaseName);

using Indices = std::vector<std::array<std::int32_t, 3>>;

// The kernel's amplitudes of `indices`, or the count it stopped at.
std::vector<float> KernelAmplitudes(const AtomSites& sites, const Indices& indices, const amplitude_kernel::Options& options,
                                    int* done = nullptr)
{
    std::vector<std::int32_t> flat;
    for (const auto& hkl : indices)
        flat.insert(flat.end(), hkl.begin(), hkl.end());
    std::vector<float> amplitudes(indices.size(), -1.0f);
    const int count = amplitude_kernel::StructureAmplitudes(
        sites, reinterpret_cast<const std::int32_t(*)[3]>(flat.data()), static_cast<int>(indices.size()),
        amplitudes.data(), options);
    if (done)
        *done = count;
    else
        EXPECT_EQ(count, static_cast<int>(indices.size()));
    return amplitudes;
}

void ExpectLiteralBits(const AtomSites& sites, const Indices& indices, const std::vector<float>& amplitudes)
{
    for (std::size_t j = 0; j < indices.size(); ++j) {
        const auto& m = indices[j];
        EXPECT_EQ(std::bit_cast<std::uint32_t>(amplitudes[j]),
                  std::bit_cast<std::uint32_t>(StructureAmplitudeLiteral(sites, m[0], m[1], m[2])))
            << m[0] << " " << m[1] << " " << m[2];
    }
}

struct SineAndCosine {
    long double sine;
    long double cosine;
};

// The reference for the kernel's sine and cosine, right on every platform:
// the C library's sinl is not (MinGW's is off by up to 3e-13 near 2^28). The
// phase loses its multiples of π/2 exactly, π/2 being held in three parts of
// which the first two times any multiple up to 2^28 fit 64 bits; the rest is
// summed as Taylor series in extended precision, far below the bound.
SineAndCosine ReferenceSineAndCosine(long double t)
{
    // π/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + 2e-43.
    constexpr long double kHalfPi1 = 0xc90fdaa22p-35L;
    constexpr long double kHalfPi2 = 0xb4611a626p-74L;
    constexpr long double kHalfPi3 = 0xcc51701b839a2520p-140L;
    const long double turns = std::nearbyint(t / (kHalfPi1 + kHalfPi2));
    const long double r = ((t - turns * kHalfPi1) - turns * kHalfPi2) - turns * kHalfPi3;
    long double sine = 0, cosine = 0, sineTerm = r, cosineTerm = 1;
    for (int n = 1; n <= 16; ++n) {
        sine += sineTerm;
        cosine += cosineTerm;
        sineTerm *= -r * r / ((2 * n) * (2 * n + 1));
        cosineTerm *= -r * r / ((2 * n - 1) * (2 * n));
    }
    switch (((static_cast<long long>(turns) % 4) + 4) % 4) {
    case 0: return {sine, cosine};
    case 1: return {cosine, -sine};
    case 2: return {-sine, -cosine};
    default: return {-cosine, sine};
    }
}

// The reference for singles of 2^28 and beyond: |t| = m·2^q with an integer
// m below 2^24, and t/(2π) is taken modulo 1 from 128 bits of 1/(2π) after
// its bit q, so that the fraction of a turn is off by less than 2^-100; that
// fraction, as an angle below π in size, goes to the reference above.
SineAndCosine ReferenceSineAndCosineOfLarge(float t)
{
    // 1/(2π) = 0.28BE60DB9391054A7F09D5F47D4D3770... in hexadecimal.
    constexpr std::uint64_t kInverseTwoPi[4] = {0x28BE60DB9391054A, 0x7F09D5F47D4D3770, 0x36D8A5664F10E410,
                                                0x7F9458EAF7AEF158};
    int exponent = 0;
    const float mantissa = std::frexp(std::fabs(t), &exponent);  // in [1/2, 1)
    const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 24));
    const int q = exponent - 24;
    unsigned __int128 window = 0;
    for (int i = q + 1; i <= q + 128; ++i)
        window = window << 1 | (kInverseTwoPi[(i - 1) / 64] >> (63 - (i - 1) % 64) & 1);
    const unsigned __int128 fraction = window * m;  // modulo 2^128: the fraction of a turn
    long double turn = std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(fraction >> 64)), -64);
    if (turn >= 0.5L)
        turn -= 1;
    const SineAndCosine reduced = ReferenceSineAndCosine(turn * 6.28318530717958647692528676655900577L);
    return t < 0 ? SineAndCosine{-reduced.sine, reduced.cosine} : reduced;
}

// The kernel's largest error of sine or cosine over `phases`, in batches of
// eight, against `reference`, and the phase where it occurs; an error that is
// not a number counts as the largest.
struct WorstError {
    long double error = 0;
    float phase = 0;
};

template <class Reference>
WorstError WorstSineCosineError(Isa isa, const std::vector<float>& phases, Reference reference)
{
    WorstError worst;
    for (std::size_t first = 0; first + 8 <= phases.size(); first += 8) {
        double t[8], sine[8], cosine[8];
        for (int j = 0; j < 8; ++j)
            t[j] = phases[first + static_cast<std::size_t>(j)];
        amplitude_kernel::SineCosine(isa, t, sine, cosine);
        for (int j = 0; j < 8; ++j) {
            const SineAndCosine exact = reference(t[j]);
            const long double error =
                std::fmax(std::fabs(sine[j] - exact.sine), std::fabs(cosine[j] - exact.cosine));
            if (!(error <= worst.error))
                worst = {error, static_cast<float>(t[j])};
        }
    }
    return worst;
}

TEST_P(AmplitudeKernelOnIsa, SineAndCosineStayWithinTheirErrorBound)
{
    // The bracket about each running sum allows 2^-49 for the double sine and
    // cosine; the analysis of the reduction and the series gives 2^-51.7. The
    // phases are singles up to the reduction limit 2^28, with many just off
    // multiples of π/2 where the reduction cancels most.
    std::mt19937_64 random(11);
    std::vector<float> phases = {0.0f, -0.0f, 1e-30f, 0.78539819f, 0.78539813f, 1.5707964f, 3.1415927f,
                                 268435440.0f, -268435440.0f};
    while (phases.size() < 120000) {
        const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
        switch (random() % 3) {
        case 0: phases.push_back(static_cast<float>(std::ldexp(unit, static_cast<int>(random() % 29)))); break;
        case 1: {
            float near = static_cast<float>(static_cast<double>(random() % (1u << 27)) * (std::numbers::pi / 2));
            std::uint32_t bits;
            std::memcpy(&bits, &near, sizeof bits);
            bits += static_cast<std::uint32_t>(random() % 5) - 2;
            std::memcpy(&near, &bits, sizeof bits);
            phases.push_back(near);
            break;
        }
        default: phases.push_back(-static_cast<float>(unit * 4000)); break;
        }
    }
    const WorstError worst = WorstSineCosineError(GetParam(), phases, [](double t) { return ReferenceSineAndCosine(t); });
    EXPECT_LE(worst.error, 0x1.3p-52L) << "at t = " << worst.phase;  // 2^-51.7
}

TEST_P(AmplitudeKernelOnIsa, SineAndCosineOfLargePhasesStayWithinTheirErrorBound)
{
    // Phases of 2^28 and beyond, as huge indices give them, take the wide
    // reduction, for which the batches' brackets allow 2^-47 and the analysis
    // gives 2^-51. The cases: random singles of every exponent up to 2^127,
    // the largest single, and singles next to multiples of π/2, where the
    // reduction cancels most.
    std::mt19937_64 random(12);
    std::vector<float> phases = {0x1p28f, -0x1p28f, 0x1.fffffep127f, -0x1.fffffep127f, 0x1.000002p28f,
                                 std::numeric_limits<float>::max()};
    while (phases.size() < 120000) {
        const float mantissa = 1 + static_cast<float>(random() % (1u << 23)) * 0x1p-23f;
        const float t = std::ldexp(mantissa, 28 + static_cast<int>(random() % 100));
        phases.push_back(random() % 2 ? t : -t);
        // Near a multiple of π/2: the single nearest to k·π/2 for a large k.
        const long double k = std::ldexp(static_cast<long double>(random() >> 11), static_cast<int>(random() % 40));
        phases.push_back(static_cast<float>(k * 1.5707963267948966192313216916397514L));
    }
    const WorstError worst = WorstSineCosineError(
        GetParam(), phases, [](double t) { return ReferenceSineAndCosineOfLarge(static_cast<float>(t)); });
    EXPECT_LE(worst.error, 0x1p-51L) << "at t = " << worst.phase;
}

TEST_P(AmplitudeKernelOnIsa, TheExtendedPathGivesTheLiteralBits)
{
    // Bounds widened beyond any sum send every step down the extended path,
    // which must give what the literal evaluation gives; and with the normal bounds
    // the double path must give the same.
    const AtomSites screw = StructureOne(P1211());
    const AtomSites cubic = StructureOne(FmMinus3m());
    Indices indices;
    for (std::int32_t h = -2; h <= 2; ++h)
        for (std::int32_t k = -2; k <= 3; ++k)
            indices.push_back({h, k, 1 - h});
    const Isa isa = GetParam();
    for (const AtomSites* sites : {&screw, &cubic}) {
        amplitude_kernel::Counters counters;
        amplitude_kernel::Options everyStepExtended;
        everyStepExtended.isa = isa;
        everyStepExtended.marginScale = 1e30;
        everyStepExtended.counters = &counters;
        ExpectLiteralBits(*sites, indices, KernelAmplitudes(*sites, indices, everyStepExtended));
        EXPECT_GT(counters.extendedSteps, static_cast<std::int64_t>(indices.size()) * sites->SiteCount / 2);
        amplitude_kernel::Options normal;
        normal.isa = isa;
        ExpectLiteralBits(*sites, indices, KernelAmplitudes(*sites, indices, normal));
    }
}

TEST_P(AmplitudeKernelOnIsa, SettlesWhatDoublePrecisionAloneGetsWrong)
{
    // Found by search: summed in double precision without the bracket, each
    // of these comes out one unit of single precision off. Structure 68 in
    // Fm-3m at 400: site 945's double sum 0x1.06cf1fp+7 lies exactly on a
    // rounding midpoint of single, the extended sum 2^-47 below it. The others
    // are extinct reflections, whose residues hang on the last bits of every
    // partial sum.
    struct Case {
        const char* group;
        OperatorTable operators;
        std::int32_t structure;
        std::array<std::int32_t, 3> hkl;
    };
    const Case cases[] = {
        {"Fm-3m", FmMinus3m(), 68, {4, 0, 0}},   {"Fm-3m", FmMinus3m(), 1144, {1, -1, 0}},
        {"Fm-3m", FmMinus3m(), 1163, {1, 1, 0}}, {"Fm-3m", FmMinus3m(), 2709, {1, 3, 0}},
        {"P1211", P1211(), 96, {0, 1, 0}},       {"P1211", P1211(), 569, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " structure " + std::to_string(c.structure));
        AtomSites sites;
        RandomState random = 0;
        SeedStructure(c.structure, random, sites);
        ExpandSites(c.operators, sites);
        const Isa isa = GetParam();
        amplitude_kernel::Options options;
        options.isa = isa;
        ExpectLiteralBits(sites, {c.hkl}, KernelAmplitudes(sites, {c.hkl}, options));
    }
}

TEST_P(AmplitudeKernelOnIsa, BatchesOfAnyLengthAndIndicesOfAnySize)
{
    const AtomSites sites = StructureOne(C121());
    // Partial batches, and indices that single precision rounds (beyond 2^24)
    // or whose phases leave the fast reduction's range (beyond 2^28).
    Indices indices;
    for (std::int32_t j = 0; j < 17; ++j)
        indices.push_back({j - 8, 2 * j % 7, j % 3});
    indices.push_back({16777217, 0, 1});
    indices.push_back({-16777219, 3, 0});
    indices.push_back({268435457, -1, 2});
    indices.push_back({std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), 5});
    const Isa isa = GetParam();
    amplitude_kernel::Options options;
    options.isa = isa;
    for (std::size_t length = 1; length <= indices.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const Indices head(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(length));
        ExpectLiteralBits(sites, head, KernelAmplitudes(sites, head, options));
    }
}

TEST_P(AmplitudeKernelOnIsa, HugeIndicesSettleInDoublePrecision)
{
    // Cells of 10^10 pm and more put indices of 10^8 to 2^31 into the list,
    // with phases far beyond 2^28. The wide reduction must settle nearly all
    // their steps in double precision and still give the literal bits.
    struct Case {
        const char* name;
        OperatorTable operators;
        std::int32_t first, step;  // h runs from first in steps of step
    };
    const Case cases[] = {
        {"Fm-3m, h near 1.2e9", FmMinus3m(), 1200000001, 7919},
        {"Fm-3m, h near -2^31", FmMinus3m(), std::numeric_limits<std::int32_t>::min() + 1, 104729},
        {"P1211, h near 3e8", P1211(), 300000007, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AtomSites sites = StructureOne(c.operators);
        Indices indices;
        for (std::int32_t j = 0; j < 24; ++j)
            indices.push_back({c.first + j * c.step, j % 5 - 2, j % 3 == 0 ? 0 : j});
        amplitude_kernel::Counters counters;
        amplitude_kernel::Options options;
        options.isa = GetParam();
        options.counters = &counters;
        ExpectLiteralBits(sites, indices, KernelAmplitudes(sites, indices, options));
        // Without the wide reduction every step would be extended. A few
        // remain where sites of opposite phase cancel a sum to exactly 0,
        // which no bracket settles.
        EXPECT_LE(counters.extendedSteps, static_cast<std::int64_t>(indices.size()));
    }
}

TEST_P(AmplitudeKernelOnIsa, ReflectionsThatShareTheirPhasesGiveTheLiteralBits)
{
    // Where exchanging coordinates maps the sites onto themselves, reflections
    // with exchanged indices take their sines and cosines from one table, read
    // in another site order. Every index triple of a small box, in a scrambled
    // order, so that each comes with its exchanges and negations, some before
    // and some after it; and structures where no exchange may be used: one
    // site of the cubic structure one unit of single precision off, and a
    // group without such symmetry.
    constexpr Rows kExchangeXY = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}};
    const AtomSites cubic = StructureOne(FmMinus3m());
    AtomSites nudged = cubic;
    nudged.SiteX[500] = std::nextafter(nudged.SiteX[500], 2.0f);
    const AtomSites mirrored = StructureOne(Operators({Operator(kIdentity), Operator(kExchangeXY),
                                                        Operator(kIdentity, {0.5f, 0.5f, 0.5f}),
                                                        Operator(kExchangeXY, {0.5f, 0.5f, 0.5f})}));
    constexpr Rows kCycle = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    constexpr Rows kCycleBack = {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
    const AtomSites threefold = StructureOne(Operators({Operator(kIdentity), Operator(kCycle), Operator(kCycleBack)}));
    const AtomSites screw = StructureOne(P1211());
    struct Case {
        const char* name;
        const AtomSites& sites;
        bool shares;
    };
    const Case cases[] = {
        {"Fm-3m: every exchange", cubic, true},
        {"Fm-3m with one site nudged: none", nudged, false},
        {"body-centred with the x-y mirror: h and k", mirrored, true},
        {"the threefold axis along the diagonal: the cycles, without exchanges", threefold, true},
        {"P1211: none", screw, false},
    };
    Indices indices;
    for (std::int32_t h = -3; h <= 3; ++h)
        for (std::int32_t k = -3; k <= 3; ++k)
            for (std::int32_t l = -3; l <= 3; ++l)
                indices.push_back({h, k, l});
    for (const auto& far : Indices{{17, -5, 0}, {0, 17, -5}, {-5, 0, 17}, {5, -17, 0}, {23, 19, -2}, {19, 23, -2}})
        indices.push_back(far);
    std::shuffle(indices.begin(), indices.end(), std::mt19937(20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        amplitude_kernel::Counters counters;
        amplitude_kernel::Options options;
        options.isa = GetParam();
        options.counters = &counters;
        ExpectLiteralBits(c.sites, indices, KernelAmplitudes(c.sites, indices, options));
        EXPECT_EQ(counters.sharedReflections > 0, c.shares) << counters.sharedReflections;
    }
}

TEST(AmplitudeKernel, StopsWhereTheLiteralEvaluationRaises)
{
    const AtomSites sites = StructureOne(P121());
    AtomSites far = sites;
    far.SiteZ[3] = 1e38f;  // any l ≠ 0 puts its phase beyond single precision
    AtomSites undefined = sites;
    undefined.SiteX[7] = std::numeric_limits<float>::quiet_NaN();
    AtomSites overfull = sites;
    overfull.SiteCount = kMaxSites + 1;
    struct Case {
        const char* name;
        const AtomSites& sites;
        Indices indices;
        int done;  // reflections the kernel settles before handing one back
        const char* error;
    };
    const Case cases[] = {
        {"a phase too large for single", far, {{1, 0, 0}, {2, 1, 0}, {0, 0, 1}, {1, 1, 0}}, 2,
         expected_text::kFloatOverflow},
        // 0 times not-a-number is not a number: the first reflection already fails.
        {"a phase that is not a number", undefined, {{0, 1, 2}, {1, 0, 0}}, 0, expected_text::kInvalidFloatOperation},
        {"too many sites", overfull, {{1, 0, 0}}, 0, expected_text::kRangeCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int done = -1;
        const std::vector<float> amplitudes = KernelAmplitudes(c.sites, c.indices, {}, &done);
        EXPECT_EQ(done, c.done);
        ExpectLiteralBits(c.sites, Indices(c.indices.begin(), c.indices.begin() + done), amplitudes);
        const auto& refused = c.indices[static_cast<std::size_t>(done)];
        for (const auto amplitude : {StructureAmplitude, StructureAmplitudeLiteral}) {
            try {
                amplitude(c.sites, refused[0], refused[1], refused[2]);
                ADD_FAILURE() << "no error";
            } catch (const RunTimeError& error) {
                EXPECT_STREQ(error.what(), c.error);
            }
        }
    }
}

}  // namespace

}  // namespace beugungsbilder
