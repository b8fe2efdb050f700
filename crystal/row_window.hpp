#pragma once
// The rows of a band that can hold a candidate at all, in fixed point, and
// the jumps over the rows that cannot. Internal to the crystal layer.
//
// Where the chords are shorter than the inner spacing, rows can hold no
// candidate at all: row o has one only if o·L_o·cos φ / L_i lies within
// halfChord / |L_i| of an integer. With θ = L_o·cos φ / L_i in fixed point of
// kWindowBits fractional bits, the next such row is the first x with
// (T·x + B) mod 2^kWindowBits in a window, which FirstInWindow finds in
// O(log) steps.

#include "crystal/row_search.hpp"
#include "crystal/walk_geometry.hpp"

#include <cstdint>
#include <optional>

namespace beugungsbilder {

inline constexpr int kWindowBits = kLargestModulusBits;
inline constexpr std::uint64_t kWindowModulus = kLargestModulus;

struct RowWindow {
    std::uint64_t theta;       // T: θ's fractional part, mod the modulus
    std::uint64_t halfWidth;   // W: the window's half width, rounded up
    std::int64_t lineStep;     // n: θ as n + f with n the nearest integer and |f| ≤ 1/2
    std::int64_t offsetStep;   // f in fixed point: how the offset moves from row to row
    long double drift;         // how far the offsets may stray from the rows' real positions, in inner spacings

    // (T·o + W) mod 2^kWindowBits: at most 2W in the rows with a candidate.
    std::uint64_t Offset(std::int64_t o) const;
    // Rows from o to the next one with a candidate; kNoSolution if none.
    std::uint64_t RowsToCandidate(std::int64_t o) const;
};

// The window of the band of rows first to last, whose widest half-chord is
// `halfChord`; none where the chords are too wide for every row not to hold
// a candidate.
std::optional<RowWindow> MakeRowWindow(const PlaneFrame& frame, const WalkGeometry& geometry, long double halfChord,
                                       std::int64_t first, std::int64_t last);

// Where the walk goes on after row o, which stored nothing.
struct NextRow {
    std::int64_t row;
    bool search;  // whether to look for the next row with a candidate from `row`, or walk it
};

// The next row that may store a point, or a row from which to search for the
// next candidate; past `last` if there is none in the band.
NextRow NextReachingRow(const PlaneFrame& frame, const WalkGeometry& geometry, const RowWindow& window,
                        std::int64_t o, std::int64_t last);

}  // namespace beugungsbilder
