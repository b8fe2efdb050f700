// The run's enumeration: the row walk for the positions, then the amplitudes
// of all stored reflections together.

#include "crystal/reflections.hpp"

#include "crystal/amplitude_kernel.hpp"
#include "crystal/reflection_planes.hpp"
#include "crystal/row_walk.hpp"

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

// The amplitudes of the stored reflections, in list order. Where the kernel
// stops, the literal evaluation takes that reflection, raising its error with
// the list holding what the literal enumeration would have stored before it.
void ComputeAmplitudes(const AtomSites& sites, const AmplitudeLater& amplitudes, ReflectionList& list)
{
    const std::int32_t count = list.ReflectionCount;
    std::int32_t done = 0;
    while (done < count) {
        done += amplitude_kernel::StructureAmplitudes(sites, amplitudes.hkl + done, count - done,
                                                      list.Amplitude.data() + done);
        if (done < count) {
            list.ReflectionCount = done;
            const std::int32_t* hkl = amplitudes.hkl[done];
            list.Amplitude[static_cast<std::size_t>(done)] = StructureAmplitudeLiteral(sites, hkl[0], hkl[1], hkl[2]);
            ++done;
        }
    }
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
