#pragma once
// One site's step of |F(hkl)| in extended precision: the phase, rounded to
// single by the caller, and the running sums of its cosine and sine, each
// rounded to single. The literal evaluation takes every step this way, and
// the amplitude kernel takes the steps its error bounds cannot settle this
// way, so the two cannot drift apart.

#include "crystal/extended_constants.hpp"

#include <cmath>

namespace beugungsbilder {

// ((h·x + k·y) + l·z)·2π in extended precision; h, k and l are the indices as
// singles, x, y and z the site's single coordinates.
inline long double SitePhase(long double h, long double k, long double l, long double x, long double y, long double z)
{
    return ((h * x + k * y) + l * z) * extended::kTwoPi;
}

// Adds the site of single phase t to the running sums. Neither sum can leave
// single precision (each term is at most 1 in size), so the plain rounding
// is the checked one.
inline void AddSite(float t, float& c, float& s)
{
    c = static_cast<float>(std::cos(static_cast<long double>(t)) + c);
    s = static_cast<float>(std::sin(static_cast<long double>(t)) + s);
}

}  // namespace beugungsbilder
