#pragma once
// What both enumerations of crystal/reflections.hpp share: a plane's set-up
// (its lengths, angle, bounds and panel centre), the storing of a point, and
// the literal walk over every index pair. Internal to the crystal layer.

#include "crystal/layer_table.hpp"
#include "crystal/reflections.hpp"

#include "core/checked_arithmetic.hpp"

#include <array>
#include <cstdint>

namespace beugungsbilder {

// One of the three panels, with the lengths and angle its plane takes from the
// reciprocal cell.
struct Plane {
    const LayerPlane* layer;
    float innerLength;
    float outerLength;
    float angle;  // degrees
    PanelCentre centre;
};

std::array<Plane, 3> PlanesOf(const ReciprocalParameters& reciprocal, const PanelLayout& layout);

// The plane's angle and lengths in extended precision, and its index bounds.
struct PlaneFrame {
    long double sinPhi, cosPhi;
    long double innerLength, outerLength;
    std::int32_t innerBound, outerBound;
};

// Line i of the plane lies |i|·L·sin φ from the origin, so no index beyond
// SMax / (L·sin φ) can reach the circle. Rounding instead of truncating may
// admit one line too many, which the limit test then rejects. Throws the
// errors of a bound that cannot be formed.
PlaneFrame FramePlane(const Plane& plane, float sMax);

// Row o's height y and its shift along x, and the x of the pair (i, o) in
// that row, in extended precision as every walk forms them before they are
// stored as singles.
inline long double RowHeight(const PlaneFrame& frame, std::int64_t outer)
{
    return frame.sinPhi * (outer * frame.outerLength);
}
inline long double RowShift(const PlaneFrame& frame, std::int64_t outer)
{
    return frame.cosPhi * (outer * frame.outerLength);
}
inline long double PointX(const PlaneFrame& frame, long double rowShift, std::int64_t inner)
{
    return rowShift + inner * frame.innerLength;
}

// 000 is the undiffracted beam, not a reflection: the zero layers leave it out.
inline bool IsUndiffractedBeam(const EnumerationSettings& settings, std::int64_t inner, std::int64_t outer)
{
    return settings.LayerIndex == 0 && inner == 0 && outer == 0;
}

// The limit test on the stored singles: extended squares against the single
// SMaxSquared. A point exactly on the circle stays, and (±4, 0) at spacing
// 0.1 with SMax 0.4 stays because 0.4f·0.4f rounds up to 0.16000001.
inline bool OutsideLimit(float x, float y, float sMaxSquared)
{
    const long double x2 = static_cast<long double>(x) * x;
    const long double y2 = static_cast<long double>(y) * y;
    return x2 + y2 > sMaxSquared;
}

// Stores each amplitude as its point is found.
struct AmplitudeNow {
    const AtomSites& sites;
    AmplitudeFunction amplitude;
    void operator()(ReflectionList& list, std::int32_t index, const std::array<std::int32_t, 3>& hkl) const
    {
        list.Amplitude[static_cast<std::size_t>(index)] = amplitude(sites, hkl[0], hkl[1], hkl[2]);
    }
};

// Keeps the Miller indices; the amplitudes follow in one pass at the end.
struct AmplitudeLater {
    std::int32_t hkl[kMaxReflections][3];
    void operator()(ReflectionList&, std::int32_t index, const std::array<std::int32_t, 3>& indices)
    {
        CheckIndex(index, kMaxReflections);
        for (int m = 0; m < 3; ++m)
            hkl[index][m] = indices[static_cast<std::size_t>(m)];
    }
};

// Stores the point at plane coordinates (x, y) of pair (inner, outer); true
// once the list is full, which nothing after it could change.
template <class Amplitudes>
bool StorePoint(const Plane& plane, float scale, const EnumerationSettings& settings, float x, float y,
                std::int64_t inner, std::int64_t outer, ReflectionList& list, Amplitudes& amplitudes)
{
    const std::int32_t pixelX = RoundToInt32(static_cast<long double>(x) * scale + plane.centre.x);
    const std::int32_t rowFromBottom = RoundToInt32(static_cast<long double>(y) * scale + plane.centre.y);
    const std::int32_t pixelY = NarrowToInt32(static_cast<std::int64_t>(settings.PictureHeight) - rowFromBottom);

    const std::int32_t index = list.ReflectionCount;
    CheckIndex(index, kReflectionSlots);
    amplitudes(list, index,
               MillerIndices(*plane.layer, settings.LayerIndex, static_cast<std::int32_t>(inner),
                             static_cast<std::int32_t>(outer)));
    list.PixelX[static_cast<std::size_t>(index)] = pixelX;
    list.PixelY[static_cast<std::size_t>(index)] = pixelY;
    list.ReflectionCount = index + 1;
    return list.ReflectionCount >= kMaxReflections;
}

// Every index pair within the bounds, in order: the literal enumeration of one plane.
template <class Amplitudes>
void VisitEveryPair(const Plane& plane, const PlaneFrame& frame, float scale, const EnumerationSettings& settings,
                    ReflectionList& list, Amplitudes& amplitudes)
{
    // 64-bit counters: a bound of 2^31 − 1 would overflow a 32-bit loop variable
    // on its last increment.
    for (std::int64_t o = -static_cast<std::int64_t>(frame.outerBound); o <= frame.outerBound; ++o) {
        for (std::int64_t i = -static_cast<std::int64_t>(frame.innerBound); i <= frame.innerBound; ++i) {
            if (IsUndiffractedBeam(settings, i, o))
                continue;
            // The plane coordinates are stored as singles before anything uses
            // them: the limit test and the pixel position both see the rounded values.
            const float x = StoreSingle(PointX(frame, RowShift(frame, o), i));
            const float y = StoreSingle(RowHeight(frame, o));
            if (OutsideLimit(x, y, settings.SMaxSquared))
                continue;

            if (StorePoint(plane, scale, settings, x, y, i, o, list, amplitudes))
                return;
        }
    }
}

}  // namespace beugungsbilder
