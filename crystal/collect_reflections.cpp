// The run's enumeration: the row walk for the positions, then the amplitudes
// of all stored reflections together.

#include "crystal/reflections.hpp"

#include "crystal/amplitude_kernel.hpp"
#include "crystal/reflection_planes.hpp"
#include "crystal/row_walk.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace beugungsbilder {

namespace {

void CollectPlane(const Plane& plane, float scale, const EnumerationSettings& settings, ReflectionList& list,
                  AmplitudeLater& amplitudes)
{
    const PlaneFrame frame = FramePlane(plane, settings.SMax);
    if (list.ReflectionCount >= kMaxReflections)
        return;
    if (frame.innerBound < 0 || frame.outerBound < 0)
        return;  // an empty loop
    if (!std::isfinite(settings.SMaxSquared)) {
        // Every pair passes a limit of infinity (or one that is not a
        // number), so the literal order fills the list within 2995 pairs.
        VisitEveryPair(plane, frame, scale, settings, list, amplitudes);
        return;
    }
    WalkPlane(plane, frame, scale, settings, list, amplitudes);
}

// A reflection's amplitude is that of its Friedel mate (−h, −k, −l), bit for
// bit, in the literal evaluation's own arithmetic: a single −h is −(single h),
// and rounding to nearest is symmetric, so every product, sum and rounding of
// the phase comes out negated, t becomes −t, cos t stays and sin t is
// negated (the C library's extended cosine is even and its sine odd; the tests hold
// it to that); each running cosine sum is then the same and each sine sum its
// negation, and C·C + S·S is unchanged. So is an error: a phase overflows
// single precision exactly when its negation does. The layer-0 planes hold
// most of their reflections with their mates, and the planes share their
// axes (h00, 0k0, 00l), so the amplitude is computed once for each such class.
struct DistinctReflections {
    std::int32_t hkl[kMaxReflections][3];      // the first of each class, in list order
    std::int64_t key[kMaxReflections][3];      // the class's indices or their negation, whichever is larger
    std::int32_t firstEntry[kMaxReflections];  // the list entry of the first
    std::int32_t classOf[kMaxReflections];     // each list entry's class
    std::int32_t count = 0;
};

void FindDistinct(const AmplitudeLater& amplitudes, std::int32_t entries, DistinctReflections& distinct)
{
    // Open addressing over a table more than twice the largest list.
    constexpr std::uint32_t kSlots = 8192;
    static_assert(kSlots > 2 * kMaxReflections);
    std::array<std::int32_t, kSlots> slot{};  // class + 1, or 0 where empty
    distinct.count = 0;
    for (std::int32_t j = 0; j < entries; ++j) {
        const std::int32_t* m = amplitudes.hkl[j];
        // In 64 bits, as −2^31 has no 32-bit negation.
        std::int64_t key[3] = {m[0], m[1], m[2]};
        if (key[0] < 0 || (key[0] == 0 && (key[1] < 0 || (key[1] == 0 && key[2] < 0))))
            for (std::int64_t& index : key)
                index = -index;
        std::uint64_t hash = 0;
        for (const std::int64_t index : key)
            hash = (hash ^ static_cast<std::uint64_t>(index)) * 0x9E3779B97F4A7C15u;
        std::uint32_t at = static_cast<std::uint32_t>(hash >> 40) % kSlots;
        while (slot[at] != 0 && !std::equal(key, key + 3, distinct.key[slot[at] - 1]))
            at = (at + 1) % kSlots;
        if (slot[at] == 0) {
            const std::int32_t c = distinct.count++;
            slot[at] = c + 1;
            std::copy(m, m + 3, distinct.hkl[c]);
            std::copy(key, key + 3, distinct.key[c]);
            distinct.firstEntry[c] = j;
        }
        distinct.classOf[j] = slot[at] - 1;
    }
}

// The amplitudes of the stored reflections, in list order, one kernel
// evaluation for each class. Where the kernel stops, the literal evaluation
// takes that reflection, raising its error with the list holding what the
// literal enumeration would have stored before it; that reflection is the
// first of its class, since its mate fails the same way.
void ComputeAmplitudes(const AtomSites& sites, const AmplitudeLater& amplitudes, ReflectionList& list)
{
    const std::int32_t count = list.ReflectionCount;
    DistinctReflections distinct;
    FindDistinct(amplitudes, count, distinct);
    std::array<float, kMaxReflections> values;
    const auto fill = [&](std::int32_t entries) {
        for (std::int32_t j = 0; j < entries; ++j)
            list.Amplitude[static_cast<std::size_t>(j)] = values[static_cast<std::size_t>(distinct.classOf[j])];
    };
    std::int32_t done = 0;
    while (done < distinct.count) {
        done += amplitude_kernel::StructureAmplitudes(sites, distinct.hkl + done, distinct.count - done,
                                                      values.data() + done);
        if (done < distinct.count) {
            const std::int32_t entry = distinct.firstEntry[done];
            fill(entry);
            list.ReflectionCount = entry;
            const std::int32_t* hkl = distinct.hkl[done];
            values[static_cast<std::size_t>(done)] = StructureAmplitudeLiteral(sites, hkl[0], hkl[1], hkl[2]);
            ++done;
        }
    }
    fill(count);
    list.ReflectionCount = count;
}

}  // namespace

void CollectReflections(const EnumerationSettings& settings, const ReciprocalParameters& reciprocal,
                        const PanelLayout& layout, const AtomSites& sites, ReflectionList& list)
{
    list.ReflectionCount = 0;
    AmplitudeLater amplitudes;
    try {
        // Every plane's bounds are still computed once the list is full: a bound
        // that faults ends the run whether or not its plane could add anything.
        for (const Plane& plane : PlanesOf(reciprocal, layout))
            CollectPlane(plane, layout.Scale, settings, list, amplitudes);
    } catch (...) {
        // The literal enumeration would have computed the amplitudes stored so
        // far before reaching the fault, and one of them may raise first.
        ComputeAmplitudes(sites, amplitudes, list);
        throw;
    }
    ComputeAmplitudes(sites, amplitudes, list);
}

}  // namespace beugungsbilder
