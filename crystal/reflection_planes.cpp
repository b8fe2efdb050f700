/*
 * Builds the three panel planes from the reciprocal cell and the layer table, then turns one plane
 * into its extended-precision frame. PlanesOf runs first; FramePlane then needs only a Plane and
 * SMax, so a plane's bounds follow from its own lengths and angle.
 */
#include "crystal/reflection_planes.hpp"

#include "crystal/extended_constants.hpp"

#include <cmath>

namespace beugungsbilder {

std::array<Plane, 3> PlanesOf(const ReciprocalParameters& reciprocal, const PanelLayout& layout)
{
    std::array<Plane, 3> planes;
    for (std::size_t p = 0; p < planes.size(); ++p) {
        const LayerPlane& layer = kLayerPlanes[p];
        planes[p] = {&layer, reciprocal.*layer.innerLength, reciprocal.*layer.outerLength, reciprocal.*layer.angle,
                     CentreOfPanel(layout, static_cast<int>(p))};
    }
    return planes;
}

PlaneFrame FramePlane(const Plane& plane, float sMax)
{
    PlaneFrame frame;
    const long double radians = extended::kDegree * plane.angle;
    frame.sinPhi = std::sin(radians);
    frame.cosPhi = std::cos(radians);
    frame.innerLength = plane.innerLength;
    frame.outerLength = plane.outerLength;
    // With SMax 0.4, spacing 0.1 and φ = 90°, the bound is 0.4 / (1 · 0.1) = 4, so indices −4 to
    // 4.
    frame.innerBound = RoundToInt32(CheckedDivide(sMax, frame.sinPhi * frame.innerLength));
    frame.outerBound = RoundToInt32(CheckedDivide(sMax, frame.sinPhi * frame.outerLength));
    return frame;
}

}  // namespace beugungsbilder
