#pragma once
// What every row of a plane shares in the row walk, and the margins that make
// its skips safe. Internal to the crystal layer.
//
// Why the margins are safe. Every skip rests on bounds that hold for the
// coordinates the literal enumeration computes: rounding x and y to single
// moves them by at most 2^-24 of their size (2^-150 near 0), the extended
// products, squares, sums and square roots by a few units of 2^-64. So a point
// that passes the limit test has |y| ≤ √SMaxSquared·(1 + 2^-22), and its
// extended x, before rounding, lies within the row's half-chord
// √(SMaxSquared − y²) enlarged by kChordSlack·√SMaxSquared and then by the
// factor 1 + kChordWidening. Each margin is many times wider than the rounding
// it covers, so whatever lies outside them fails the exact test, and skipping
// it cannot lose a reflection. Where a bound is turned into indices, the
// indices are widened by whole units for the rounding of the bound itself.

#include "crystal/reflection_planes.hpp"

#include <cmath>
#include <cstdint>
#include <optional>

namespace beugungsbilder {

namespace margin {
inline constexpr long double kChordSlack = 0x1p-30L;     // of √SMaxSquared, added to a half-chord
inline constexpr long double kChordWidening = 0x1p-20L;  // relative, on a half-chord or a height
inline constexpr long double kQuotient = 0x1p-60L;       // relative, on an extended quotient or product
inline constexpr long double kWindow = 0x1p-40L;         // relative, on a window's half width
inline constexpr long double kLine = 0x1p-16L;           // relative, on SMaxSquared along a lattice line
inline constexpr long double kUnderflow = 0x1p-290L;     // absolute, for an x or y that rounds to 0
// Whole rows added to a bound on the rows when it becomes an index: one for
// the floor, one for the rounding of the bound itself.
inline constexpr std::int64_t kWholeRows = 2;
// The whole column added either side of a row's range of candidate columns
// for the rounding of its centre and width.
inline constexpr long double kWholeColumn = 1;
}  // namespace margin

// The half-chord of a row with `room` = SMaxSquared − y² (or SMaxSquared
// itself for the widest row), widened by the margins above.
inline long double WidenedHalfChord(long double room, long double rootLimit)
{
    return (std::sqrt(room) + rootLimit * margin::kChordSlack) * (1 + margin::kChordWidening);
}

// The plane's quantities that every row shares.
struct WalkGeometry {
    long double limit;            // SMaxSquared
    long double rootLimit;        // √SMaxSquared
    long double widestHalfChord;  // of the row through the origin, widened
    long double lineLimit;        // SMaxSquared widened, for a point along a lattice line
    long double inverseInner;     // 1 / L_i
    long double rowSpacing;       // |L_o·sin φ|, from one row to the next
};

// None for a negative limit, which keeps nothing: x² + y² is never below 0.
inline std::optional<WalkGeometry> MakeWalkGeometry(const PlaneFrame& frame, float sMaxSquared)
{
    const long double limit = sMaxSquared;
    if (!(limit >= 0))
        return std::nullopt;
    const long double rootLimit = std::sqrt(limit);
    return WalkGeometry{limit,
                        rootLimit,
                        WidenedHalfChord(limit, rootLimit),
                        limit * (1 + margin::kLine) + margin::kUnderflow,
                        1 / frame.innerLength,
                        std::fabs(frame.sinPhi * frame.outerLength)};
}

}  // namespace beugungsbilder
