#include "crystal/amplitude_kernel.hpp"

#include "core/checked_arithmetic.hpp"
#include "crystal/amplitude_step.hpp"

// The instruction-set variants exist on x86-64 only; every other processor
// runs the portable eight-lane code, which the compiler maps onto whatever
// vector unit the target has (NEON on arm64).
#if defined(__x86_64__)
#define AMPLITUDE_KERNEL_X86 1
#include <immintrin.h>
#else
#define AMPLITUDE_KERNEL_X86 0
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

// The vector types below are wider than the baseline registers; GCC splits
// them, and warns that passing them by value would change the ABI. Every
// function that takes them is inlined into one of the entry points, so no
// such call exists.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace beugungsbilder {

namespace amplitude_kernel {
namespace {

typedef double V8d __attribute__((vector_size(64)));
typedef float V8f __attribute__((vector_size(32)));
typedef std::int32_t V8i __attribute__((vector_size(32)));
typedef std::uint64_t V8u __attribute__((vector_size(64)));
typedef std::int64_t V8l __attribute__((vector_size(64)));

constexpr int kLanes = 8;
// Site steps are checked in groups: a group with an unsettled step is taken
// again step by step from its start.
constexpr int kChunk = 16;

// Error bounds, with a wide safety factor over the worst case of each step.
// Phase: the double sum differs from the extended one by less than
// 2π·M·(4·2^-53 + 4·2^-64) < M·2^-48.3, where M = |h·x| + |k·y| + |l·z|.
constexpr double kPhaseSlack = 0x1p-44;
// Running sums: the double sine and cosine below are within 2^-51.7 of the
// true values (2^-52.4 is the worst the tests find), the extended ones within
// a few units of 2^-64; the double sum and the bracket about it round by at
// most 2^-53 of the sum's size each.
constexpr double kSumSlack = 0x1p-49;
constexpr double kSumSlackRelative = 0x1p-50;
// A sum's room for its error, as a share of the power of two at or below it:
// the distance to the nearest rounding midpoint of single precision on the
// sum's side of its single is 2^-24 of that power (in the normal range; less
// in the subnormal one, so there the room is too small, never too large). A
// little less, so that the rounding of its computation cannot reach it.
constexpr double kSumRoom = 0x1p-24 * (1 - 0x1p-20);
// Lanes whose phases may need the wide reduction below: its sine and cosine
// are within 2^-51 of the true values.
constexpr double kWideSumSlack = 0x1p-47;

// The argument reduction below is exact for |t| < 2^28. Batches whose phases
// may go beyond take the wide reduction further down for those phases.
constexpr double kReductionLimit = 0x1p28;
constexpr float kReductionLimitSingle = 0x1p28f;

// π/2 in three parts: the first two carry 25 bits each, so k times either is
// exact for |k| < 2^28.
constexpr double kHalfPiHigh = 0x1.921fb5p+0;
constexpr double kHalfPiMiddle = 0x1.110b46p-26;
constexpr double kHalfPiLow = 0x1.1a62633145c07p-54;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kRoundingShift = 0x1.8p52;  // adding it rounds to an integer, ties to even
constexpr double kTwoPi = 0x1.921fb54442d18p+2;

// The wide reduction. A single t of magnitude 2^28 or more is m·2^q with an
// integer |m| < 2^24 and 5 ≤ q ≤ 104, and t·2/π taken modulo 4 (quarter turns)
// is m·(2^q·2/π mod 4). That factor is held in three parts: the first two
// carry 29 bits each (bits q−1 to q+27 and q+28 to q+56 of 2/π), so their
// products with m are exact, and the first product's quarter turns and its
// fraction separate exactly; the third carries the next 60 bits, rounded to
// double. The fraction f of a quarter turn (|f| ≤ 1/2) is then off by less
// than 1.5·2^-54 and r = f·π/2 by less than 2^-51.9, which the wider bracket
// kWideSumSlack covers.
constexpr int kWideFirstQ = 5;
constexpr int kWideLastQ = 104;  // singles stay below 2^128
// 2/π = 0.A2F9836E4E441529FC2757D1... in hexadecimal, 320 bits.
constexpr std::uint64_t kTwoOverPiBits[5] = {0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041,
                                             0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0};
constexpr double kHalfPi = 0x1.921fb54442d18p+0;

// Bits first to first + count − 1 of 2/π (bit 1 is the first after the
// point) as an integer; count ≤ 64.
constexpr std::uint64_t TwoOverPiBits(int first, int count)
{
    std::uint64_t value = 0;
    for (int i = first; i < first + count; ++i) {
        const int word = (i - 1) / 64, bit = 63 - (i - 1) % 64;
        value = value << 1 | (i >= 1 ? kTwoOverPiBits[word] >> bit & 1 : 0);
    }
    return value;
}

struct WideFactor {
    double high, middle, low;  // 2^q·2/π mod 4 = high + middle + low
};

constexpr double Scale(std::uint64_t integer, int exponent)
{
    double value = static_cast<double>(integer);
    for (; exponent < 0; ++exponent)
        value /= 2;
    return value;
}

struct WideFactors {
    WideFactor at[kWideLastQ - kWideFirstQ + 1];
};

constexpr WideFactors MakeWideFactors()
{
    WideFactors factors{};
    for (int q = kWideFirstQ; q <= kWideLastQ; ++q)
        factors.at[q - kWideFirstQ] = {Scale(TwoOverPiBits(q - 1, 29), -27), Scale(TwoOverPiBits(q + 28, 29), -56),
                                       Scale(TwoOverPiBits(q + 57, 60), -116)};
    return factors;
}

constexpr WideFactors kWideFactors = MakeWideFactors();
// 2^5·2/π mod 4 = 0.37183271576... = 0x1.7cc1b727220cp-2, cut after bit 27.
static_assert(kWideFactors.at[0].high == 0x1.7cc1b7p-2 && kWideFactors.at[0].middle == 0x1.391054ap-29);

// Minimax coefficients for sin r = r + r·z·P(z) and cos r = 1 − z/2 + z²·Q(z),
// z = r², on |r| ≤ π/4 (fdlibm's): the approximations are within 2^-58 of
// sine and cosine there, one term shorter each than the Taylor series of the
// same accuracy.
constexpr double kSin1 = -1.66666666666666324348e-01, kSin2 = 8.33333333332248946124e-03,
                 kSin3 = -1.98412698298579493134e-04, kSin4 = 2.75573137070700676789e-06,
                 kSin5 = -2.50507602534068634195e-08, kSin6 = 1.58969099521155010221e-10;
constexpr double kCos1 = 4.16666666666666019037e-02, kCos2 = -1.38888888888741095749e-03,
                 kCos3 = 2.48015872894767294178e-05, kCos4 = -2.75573143513906633035e-07,
                 kCos5 = 2.08757232129817482790e-09, kCos6 = -1.13596475577881948265e-11;

struct SiteTable {
    alignas(64) double x[kMaxSites];
    alignas(64) double y[kMaxSites];
    alignas(64) double z[kMaxSites];
    int count = 0;
    double maxAbsX = 0, maxAbsY = 0, maxAbsZ = 0;
};

// Eight reflections' indices, as the literal evaluation rounds them (to single).
struct Batch {
    long double h[kLanes], k[kLanes], l[kLanes];
    V8d hd, kd, ld;
    V8d phaseSlack;
    V8d sumSlack;  // 0 in the lanes of index 000
    V8d sumRoom;   // see SumStep
    bool wide;  // a phase might leave the range of the narrow reduction
};

// The literal evaluation's step for one site and one reflection, in extended
// precision. Returns false where the literal evaluation would raise an error instead.
bool ExtendedStep(long double h, long double k, long double l, double x, double y, double z, float& c, float& s)
{
    // x, y and z are the sites' singles, widened exactly.
    const long double phase = SitePhase(h, k, l, x, y, z);
    if (OverflowsSingle(phase) || std::isnan(phase))
        return false;
    AddSite(static_cast<float>(phase), c, s);
    return true;
}

// Up to eight reflections, with their error bounds and the index rounding
// the literal evaluation applies.
void MakeBatch(const SiteTable& sites, const std::int32_t (*hkl)[3], int lanes, double marginScale, Batch& batch)
{
    V8d bound;
    batch.wide = false;
    for (int j = 0; j < kLanes; ++j) {
        // Lanes past the last reflection run 000.
        const std::int32_t* m = j < lanes ? hkl[j] : nullptr;
        const float h = m ? static_cast<float>(m[0]) : 0.0f;
        const float k = m ? static_cast<float>(m[1]) : 0.0f;
        const float l = m ? static_cast<float>(m[2]) : 0.0f;
        batch.h[j] = h;
        batch.k[j] = k;
        batch.l[j] = l;
        batch.hd[j] = h;
        batch.kd[j] = k;
        batch.ld[j] = l;
        bound[j] = std::fabs(static_cast<double>(h)) * sites.maxAbsX + std::fabs(static_cast<double>(k)) * sites.maxAbsY
                   + std::fabs(static_cast<double>(l)) * sites.maxAbsZ;
        // Index 000 has every phase exactly 0, whose cosine 1 and sine 0 are
        // exact in both precisions; a sum of two singles rounded to double and
        // then to single is the sum rounded to single. Nothing to bracket, and
        // the sine sum, which stays at 0, would otherwise never settle.
        const bool exact = h == 0 && k == 0 && l == 0;
        const bool wide = !(bound[j] * (kTwoPi * (1 + 0x1p-40)) < kReductionLimit);  // also for coordinates that are not finite
        batch.wide |= wide;
        batch.sumSlack[j] = exact ? 0 : (wide ? kWideSumSlack : kSumSlack) * marginScale;
        // Twice the sum's relative slack, counted against the room, at most
        // 2^(e+1) for a sum of 2^e or more.
        batch.sumRoom[j] = kSumRoom - (exact ? 0 : 4 * kSumSlackRelative * marginScale);
    }
    batch.phaseSlack = bound * (kPhaseSlack * marginScale);
}

// Reflections that share their phases. Where exchanging two coordinates of
// every site maps the site list onto itself, bit for bit (in the cubic groups,
// for instance), the reflection with the two indices exchanged has at each
// site the phase the first one has at the image site: the same products of
// index and coordinate, added in the same order, or, where an index is 0, in
// another order of a sum that then has two terms, and adding two terms is
// commutative. Its sines and cosines are therefore the first one's, taken in
// another site order, and only its running sums, which follow the site order,
// are its own. (A product with index 0 is a zero of either sign, and either
// leaves the other terms' sum as it is; should the whole phase be zero, its
// sine is a zero of either sign, and adding it changes no running sum, which
// is never −0.) A reflection and its Friedel mate share their amplitude
// (crystal/collect_reflections.cpp), so a reflection may stand for the negation
// of an image as well.
//
// kPermutation[p] takes indices (h0, h1, h2) to (h_p0, h_p1, h_p2); the first
// two keep the third index in place and so serve every reflection, the others
// only reflections with an index 0.
constexpr int kPermutations = 6;
constexpr int kPermutation[kPermutations][3] = {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}};
constexpr int kKeepingTheThird = 2;

// Whether permutation c is b after a (c[i] = b[a[i]]).
constexpr bool IsComposition(int c, int b, int a)
{
    for (int i = 0; i < 3; ++i)
        if (kPermutation[c][i] != kPermutation[b][kPermutation[a][i]])
            return false;
    return true;
}
// The two cycles are the two exchanges 1 and 2 in either order (MapSites).
static_assert(IsComposition(4, 1, 2) && IsComposition(5, 2, 1));

struct Orbit {
    std::int32_t index[3];  // the representative, whose phases are computed
};

struct SharedPlan {
    bool available[kPermutations] = {};
    // The image of reflection R under permutation p has at site n the phase R
    // has at site rowOf[p][n].
    std::int32_t rowOf[kPermutations][kMaxSites];
    std::vector<Orbit> rep;         // in the order their batches run
    std::vector<unsigned> needed;   // bit p: the image under permutation p is asked for
};

struct PhaseTable {
    V8d sine[kMaxSites];
    V8d cosine[kMaxSites];
};

// The lane code, once per instruction set.
namespace baseline {
#define KERNEL_FMA 0
#include "crystal/amplitude_kernel_lanes.inc"
#undef KERNEL_FMA
}  // namespace baseline

#if AMPLITUDE_KERNEL_X86
// Clang has no GCC target pragmas; its attribute pragma gives the same.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
#define KERNEL_FMA 0
#include "crystal/amplitude_kernel_lanes.inc"
#undef KERNEL_FMA
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif
namespace avx512 {
#define KERNEL_FMA 1
#include "crystal/amplitude_kernel_lanes.inc"
#undef KERNEL_FMA
}  // namespace avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif  // AMPLITUDE_KERNEL_X86

double MaxAbs(const float* values, int count)
{
    double max = 0;
    for (int i = 0; i < count; ++i) {
        const double v = std::fabs(static_cast<double>(values[i]));
        if (!(v <= max))
            max = v;  // a value that is not a number stays, and marks every batch wide
    }
    return max;
}

// Which exchanges of coordinates map the site list onto itself, and where
// each site goes. Only for finite coordinates: a product of index 0 with an
// infinite coordinate is not a number, not a zero.
void MapSites(const SiteTable& sites, SharedPlan& plan)
{
    plan.available[0] = true;
    for (int n = 0; n < sites.count; ++n)
        plan.rowOf[0][n] = n;
    for (int n = 0; n < sites.count; ++n)
        if (!std::isfinite(sites.x[n]) || !std::isfinite(sites.y[n]) || !std::isfinite(sites.z[n]))
            return;
    // Open addressing on the coordinates' bits, over more than twice the sites.
    constexpr std::uint32_t kSlots = 2048;
    static_assert(kSlots > 2 * kMaxSites);
    using Key = std::array<std::uint64_t, 3>;
    const auto keyOf = [](double x, double y, double z) {
        return Key{std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y), std::bit_cast<std::uint64_t>(z)};
    };
    const auto slotOf = [](const Key& key) {
        std::uint64_t hash = 0;
        for (const std::uint64_t part : key)
            hash = (hash ^ part) * 0x9E3779B97F4A7C15u;
        return static_cast<std::uint32_t>(hash >> 40) % kSlots;
    };
    std::array<std::int32_t, kSlots> slot;
    slot.fill(-1);
    std::array<Key, kMaxSites> keys;
    for (int n = 0; n < sites.count; ++n) {
        keys[static_cast<std::size_t>(n)] = keyOf(sites.x[n], sites.y[n], sites.z[n]);
        std::uint32_t at = slotOf(keys[static_cast<std::size_t>(n)]);
        while (slot[at] >= 0 && keys[static_cast<std::size_t>(slot[at])] != keys[static_cast<std::size_t>(n)])
            at = (at + 1) % kSlots;
        if (slot[at] < 0)
            slot[at] = n;  // the first of equal sites; equal sites have equal phases
    }
    for (int p = 1; p < kPermutations; ++p) {
        // A cycle is two exchanges in turn where both map the sites: the
        // image under b of the image under a is the image under b∘a, whose
        // permutation is c[i] = b[a[i]].
        if (p >= 4 && plan.available[1] && plan.available[2]) {
            const int a = p == 4 ? 2 : 1, b = p == 4 ? 1 : 2;
            for (int n = 0; n < sites.count; ++n)
                plan.rowOf[p][n] = plan.rowOf[b][plan.rowOf[a][n]];
            plan.available[p] = true;
            continue;
        }
        bool all = true;
        for (int n = 0; n < sites.count && all; ++n) {
            const double own[3] = {sites.x[n], sites.y[n], sites.z[n]};
            double image[3];
            for (int i = 0; i < 3; ++i)
                image[kPermutation[p][i]] = own[i];
            const Key key = keyOf(image[0], image[1], image[2]);
            std::uint32_t at = slotOf(key);
            while (slot[at] >= 0 && keys[static_cast<std::size_t>(slot[at])] != key)
                at = (at + 1) % kSlots;
            all = slot[at] >= 0;
            plan.rowOf[p][n] = slot[at];
        }
        plan.available[p] = all;
    }
}

// Sorts the reflections into orbits of shared phases: orbitOf[j] is the
// orbit (−1 for none) and imageOf[j] the permutation whose image of the
// orbit's representative is reflection j or its Friedel mate. Only orbits
// whose representative's phases all stay within the narrow reduction's range
// are formed; their steps cannot fail, so the order in which they are taken
// does not matter.
void PlanSharing(const SiteTable& sites, const std::int32_t (*hkl)[3], int count, SharedPlan& plan,
                 std::vector<int>& orbitOf, std::vector<int>& imageOf)
{
    MapSites(sites, plan);
    struct KeyHash {
        std::size_t operator()(const std::array<std::int32_t, 3>& key) const
        {
            std::uint64_t hash = 0;
            for (const std::int32_t part : key)
                hash = (hash ^ static_cast<std::uint32_t>(part)) * 0x9E3779B97F4A7C15u;
            return static_cast<std::size_t>(hash >> 32);
        }
    };
    std::unordered_map<std::array<std::int32_t, 3>, int, KeyHash> orbitIndex;
    orbitIndex.reserve(static_cast<std::size_t>(count));
    std::vector<Orbit> reps;
    std::vector<unsigned> needed;
    for (int j = 0; j < count; ++j) {
        const std::int32_t* m = hkl[j];
        constexpr std::int32_t kUnnegatable = std::numeric_limits<std::int32_t>::min();
        if (m[0] == kUnnegatable || m[1] == kUnnegatable || m[2] == kUnnegatable)
            continue;
        const bool hasZero = m[0] == 0 || m[1] == 0 || m[2] == 0;
        std::array<std::int32_t, 3> best{};
        int bestP = -1;
        for (int p = 0; p < kPermutations; ++p) {
            if (!plan.available[p] || (p >= kKeepingTheThird && !hasZero))
                continue;
            for (const std::int32_t sign : {1, -1}) {
                const std::array<std::int32_t, 3> image = {sign * m[kPermutation[p][0]], sign * m[kPermutation[p][1]],
                                                           sign * m[kPermutation[p][2]]};
                if (bestP < 0 || image < best) {
                    best = image;
                    bestP = p;
                }
            }
        }
        const double bound = std::fabs(static_cast<double>(static_cast<float>(best[0]))) * sites.maxAbsX
                             + std::fabs(static_cast<double>(static_cast<float>(best[1]))) * sites.maxAbsY
                             + std::fabs(static_cast<double>(static_cast<float>(best[2]))) * sites.maxAbsZ;
        if (!(bound * (kTwoPi * (1 + 0x1p-40)) < kReductionLimit))
            continue;
        // Reflection j is (up to its sign) the image of the representative
        // under the inverse of bestP.
        int inverse = 0;
        while (!(kPermutation[bestP][kPermutation[inverse][0]] == 0 && kPermutation[bestP][kPermutation[inverse][1]] == 1))
            ++inverse;
        const auto [at, added] = orbitIndex.try_emplace(best, static_cast<int>(reps.size()));
        if (added) {
            reps.push_back({{best[0], best[1], best[2]}});
            needed.push_back(0);
        }
        orbitOf[static_cast<std::size_t>(j)] = at->second;
        imageOf[static_cast<std::size_t>(j)] = inverse;
        needed[static_cast<std::size_t>(at->second)] |= 1u << inverse;
    }
    // Orbits asking for the same images run side by side, so that a batch
    // computes few images nobody asked for.
    std::vector<int> order(reps.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return needed[static_cast<std::size_t>(a)] < needed[static_cast<std::size_t>(b)];
    });
    std::vector<int> position(reps.size());
    plan.rep.clear();
    plan.needed.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        position[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        plan.rep.push_back(reps[static_cast<std::size_t>(order[i])]);
        plan.needed.push_back(needed[static_cast<std::size_t>(order[i])]);
    }
    for (int& orbit : orbitOf)
        if (orbit >= 0)
            orbit = position[static_cast<std::size_t>(orbit)];
}

}  // namespace

bool IsaAvailable(Isa isa)
{
#if AMPLITUDE_KERNEL_X86
    __builtin_cpu_init();
    switch (isa) {
    case Isa::Avx512: return __builtin_cpu_supports("avx512f");
    case Isa::Avx2: return __builtin_cpu_supports("avx2");
    case Isa::Baseline: return true;
    }
    return false;
#else
    return isa == Isa::Baseline;
#endif
}

Isa BestIsa()
{
    static const Isa best = IsaAvailable(Isa::Avx512) ? Isa::Avx512
                            : IsaAvailable(Isa::Avx2) ? Isa::Avx2
                                                      : Isa::Baseline;
    return best;
}

const char* IsaName(Isa isa)
{
    switch (isa) {
    case Isa::Avx512: return "AVX-512";
    case Isa::Avx2: return "AVX2";
    case Isa::Baseline: return AMPLITUDE_KERNEL_X86 ? "SSE2" : "portable";
    }
    return "?";
}

int StructureAmplitudes(const AtomSites& sites, const std::int32_t (*hkl)[3], int count, float* amplitudes,
                        const Options& options)
{
    if (count <= 0)
        return 0;
    if (sites.SiteCount < 0 || sites.SiteCount > kMaxSites)
        return 0;  // the literal evaluation's range check
    SiteTable table;
    table.count = sites.SiteCount;
    for (int n = 0; n < table.count; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        table.x[n] = sites.SiteX[i];
        table.y[n] = sites.SiteY[i];
        table.z[n] = sites.SiteZ[i];
    }
    table.maxAbsX = MaxAbs(sites.SiteX.data(), table.count);
    table.maxAbsY = MaxAbs(sites.SiteY.data(), table.count);
    table.maxAbsZ = MaxAbs(sites.SiteZ.data(), table.count);

    Isa isa = options.isa;
    if (!IsaAvailable(isa))
        isa = Isa::Baseline;

    const auto plan = std::make_unique<SharedPlan>();
    std::vector<int> orbitOf(static_cast<std::size_t>(count), -1), imageOf(static_cast<std::size_t>(count), 0);
    PlanSharing(table, hkl, count, *plan, orbitOf, imageOf);
    std::vector<float> shared(plan->rep.size() * kPermutations);
    if (!plan->rep.empty()) {
        const std::unique_ptr<PhaseTable> phases(new PhaseTable);
        const auto runShared = [&](auto run) {
            run(table, *plan, *phases, shared.data(), options.marginScale, options.counters);
        };
        switch (isa) {
#if AMPLITUDE_KERNEL_X86
        case Isa::Avx512: runShared(avx512::RunShared); break;
        case Isa::Avx2: runShared(avx2::RunShared); break;
#endif
        default: runShared(baseline::RunShared); break;
        }
    }

    // The others in their order, where one may stop the run.
    std::vector<int> plain;
    std::vector<std::array<std::int32_t, 3>> plainIndices;
    for (int j = 0; j < count; ++j) {
        const int orbit = orbitOf[static_cast<std::size_t>(j)];
        const float value = orbit < 0 ? -1.0f
                                      : shared[static_cast<std::size_t>(orbit) * kPermutations
                                               + static_cast<std::size_t>(imageOf[static_cast<std::size_t>(j)])];
        if (value >= 0) {
            amplitudes[j] = value;
        } else {
            plain.push_back(j);
            plainIndices.push_back({hkl[j][0], hkl[j][1], hkl[j][2]});
        }
    }
    if (plain.empty())
        return count;
    const int plainCount = static_cast<int>(plain.size());
    std::vector<float> plainAmplitudes(plain.size());
    const auto plainHkl = reinterpret_cast<const std::int32_t(*)[3]>(plainIndices.data());
    int done = 0;
    switch (isa) {
#if AMPLITUDE_KERNEL_X86
    case Isa::Avx512:
        done = avx512::Run(table, plainHkl, plainCount, plainAmplitudes.data(), options.marginScale, options.counters);
        break;
    case Isa::Avx2:
        done = avx2::Run(table, plainHkl, plainCount, plainAmplitudes.data(), options.marginScale, options.counters);
        break;
#endif
    default:
        done = baseline::Run(table, plainHkl, plainCount, plainAmplitudes.data(), options.marginScale, options.counters);
        break;
    }
    for (int i = 0; i < done; ++i)
        amplitudes[plain[static_cast<std::size_t>(i)]] = plainAmplitudes[static_cast<std::size_t>(i)];
    return done < plainCount ? plain[static_cast<std::size_t>(done)] : count;
}

void SineCosine(Isa isa, const double (&t)[8], double (&sine)[8], double (&cosine)[8])
{
    if (!IsaAvailable(isa))
        isa = Isa::Baseline;
#if AMPLITUDE_KERNEL_X86
    switch (isa) {
    case Isa::Avx512: avx512::SineCosine(t, sine, cosine); return;
    case Isa::Avx2: avx2::SineCosine(t, sine, cosine); return;
    case Isa::Baseline: break;
    }
#endif
    baseline::SineCosine(t, sine, cosine);
}

}  // namespace amplitude_kernel

}  // namespace beugungsbilder
