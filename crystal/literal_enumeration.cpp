// The literal enumeration, which the run's enumeration must equal bit for bit.

#include "crystal/reflection_planes.hpp"
#include "crystal/reflections.hpp"

#include "crystal/extended_constants.hpp"

#include <cmath>
#include <limits>

namespace beugungsbilder {

// Each plane is walked in panel order, and every amplitude is computed as its point is stored.
void CollectReflectionsLiteral(const EnumerationSettings& settings, const ReciprocalParameters& reciprocal,
                               const PanelLayout& layout, const AtomSites& sites, ReflectionList& list,
                               AmplitudeFunction amplitude)
{
    list.ReflectionCount = 0;
    AmplitudeNow amplitudes{sites, amplitude};
    for (const Plane& plane : PlanesOf(reciprocal, layout)) {
        const PlaneFrame frame = FramePlane(plane, settings.SMax);
        // The frame is built before the full-list test, so a plane whose bound faults still ends
        // the run after the list has filled.
        if (list.ReflectionCount >= kMaxReflections)
            continue;
        VisitEveryPair(plane, frame, layout.Scale, settings, list, amplitudes);
    }
}

// The number of pairs the literal walk visits, before any limit test. With SMax 0.4, both lengths
// 0.1 and every angle 90°, each plane gives 9 · 9 = 81, which is 243 in all.
double LiteralPairCount(float sMax, const ReciprocalParameters& reciprocal)
{
    long double pairs = 0;
    for (const LayerPlane& layer : kLayerPlanes) {
        const long double sinPhi = std::sin(extended::kDegree * (reciprocal.*layer.angle));
        const long double outer = std::nearbyint(sMax / (sinPhi * (reciprocal.*layer.outerLength)));
        const long double inner = std::nearbyint(sMax / (sinPhi * (reciprocal.*layer.innerLength)));
        // A zero length or zero sin φ leaves a bound that is infinite or not a number.
        if (!std::isfinite(outer) || !std::isfinite(inner))
            return std::numeric_limits<double>::infinity();
        // With an empty inner loop the outer one still runs.
        if (outer >= 0)
            pairs += (2 * outer + 1) * (inner >= 0 ? 2 * inner + 1 : 1);
    }
    // Summed in extended precision, so counts far beyond the integer range stay finite.
    return static_cast<double>(pairs);
}

}  // namespace beugungsbilder
