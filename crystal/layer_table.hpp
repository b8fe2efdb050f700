#pragma once
// The three panels of the picture, left to right, and the reciprocal-lattice
// plane each one shows: which reciprocal lengths span it, the angle between
// them, which Miller index the layer index fixes, and the letters and labels
// the picture gives it. The enumeration, the axes and every test and tool read
// them from here.

#include "crystal/lattice.hpp"

#include <array>
#include <cstdint>

namespace beugungsbilder {

struct LayerPlane {
    // The inner index runs along the panel's horizontal axis, the outer one
    // along the axis that makes `angle` with it, counter-clockwise.
    float ReciprocalParameters::*innerLength;
    float ReciprocalParameters::*outerLength;
    float ReciprocalParameters::*angle;  // degrees
    int fixedIndex;                      // the position of the layer index in (h, k, l)
    const char* innerLetter;
    const char* outerLetter;
    std::array<const char*, 2> labels;  // by LayerIndex
};

inline constexpr std::array<LayerPlane, 3> kLayerPlanes = {{
    {&ReciprocalParameters::AStar, &ReciprocalParameters::BStar, &ReciprocalParameters::GammaStar, 2, "h", "k",
     {"{hk0}", "{hk1}"}},
    {&ReciprocalParameters::AStar, &ReciprocalParameters::CStar, &ReciprocalParameters::BetaStar, 1, "h", "l",
     {"{h0l}", "{h1l}"}},
    {&ReciprocalParameters::BStar, &ReciprocalParameters::CStar, &ReciprocalParameters::AlphaStar, 0, "k", "l",
     {"{0kl}", "{1kl}"}},
}};

// The Miller indices (h, k, l) of the pair (inner, outer) in layer `layer` of
// the plane: hk· → (i, o, L), h·l → (i, L, o), ·kl → (L, i, o).
inline std::array<std::int32_t, 3> MillerIndices(const LayerPlane& plane, std::int32_t layer, std::int32_t inner,
                                                 std::int32_t outer)
{
    switch (plane.fixedIndex) {
    case 2: return {inner, outer, layer};
    case 1: return {inner, layer, outer};
    default: return {layer, inner, outer};
    }
}

}  // namespace beugungsbilder
