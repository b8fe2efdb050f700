#include "crystal/row_window.hpp"

#include <algorithm>
#include <cmath>

namespace beugungsbilder {

namespace {

// Below 1/2, so that a row in the window has exactly one candidate column,
// with room for the rounding of the width into fixed point.
constexpr long double kWidestHalfWindow = 0.49L;
// A candidate column beyond this could not be moved along its line in 64 bits.
constexpr long double kLargestColumn = 0x1p62L;

std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t CeilDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

// The squared distance from the origin of the point x rows after row o on
// the line of row o's candidate, its horizontal part shrunk by the drift of
// the fixed-point offsets and by the rounding of x to single, its vertical
// part by the rounding of y. A point that can pass the limit test has at most
// geometry.lineLimit.
long double LineDistance(const PlaneFrame& frame, const WalkGeometry& geometry, const RowWindow& window,
                         std::int64_t o, std::uint64_t offset, std::int64_t x)
{
    const __int128 unwrapped = static_cast<__int128>(offset) + static_cast<__int128>(x) * window.offsetStep
                               - static_cast<__int128>(window.halfWidth);
    const long double across = std::ldexp(static_cast<long double>(unwrapped), -kWindowBits);
    const long double slack =
        window.drift * 2 + geometry.rootLimit * margin::kChordWidening * std::fabs(geometry.inverseInner);
    const long double horizontal = std::max(0.0L, std::fabs(across) - slack) * std::fabs(frame.innerLength);
    const long double vertical = std::fabs(RowHeight(frame, o + x)) * (1 - margin::kChordWidening);
    return horizontal * horizontal + vertical * vertical;
}

}  // namespace

std::uint64_t RowWindow::Offset(std::int64_t o) const
{
    // Two's complement takes care of a negative o.
    const unsigned __int128 product =
        static_cast<unsigned __int128>(static_cast<__int128>(o) * static_cast<__int128>(theta));
    return static_cast<std::uint64_t>(product + halfWidth) & (kWindowModulus - 1);
}

std::uint64_t RowWindow::RowsToCandidate(std::int64_t o) const
{
    return FirstInWindow(theta, Offset(o), kWindowModulus, 2 * halfWidth);
}

std::optional<RowWindow> MakeRowWindow(const PlaneFrame& frame, const WalkGeometry& geometry, long double halfChord,
                                       std::int64_t first, std::int64_t last)
{
    const long double theta = frame.cosPhi * frame.outerLength * geometry.inverseInner;
    const long double farthest = static_cast<long double>(last > -first ? last : -first);
    // How far the fixed-point offsets may stray from the rows' real
    // positions, in units of the inner spacing: the rounding of o·θ (of the
    // row shift in the enumeration, of θ, and of its fixed-point form) over
    // the farthest row.
    const long double drift = farthest * (std::fabs(theta) + 1) * margin::kQuotient + margin::kQuotient;
    const long double halfWidth = halfChord * std::fabs(geometry.inverseInner) * (1 + margin::kWindow) + drift;
    if (!(halfWidth < kWidestHalfWindow))
        return std::nullopt;
    // |θ| < 2^59 here, since the drift alone stays below kWidestHalfWindow.
    const long double whole = std::floor(theta);
    const std::uint64_t fraction = static_cast<std::uint64_t>(
        std::nearbyint(std::ldexp(theta - whole, kWindowBits)));  // up to the modulus itself
    // From row to row the candidate column moves by −n, and the offset by f.
    const bool roundUp = fraction >= kWindowModulus / 2;
    return RowWindow{
        fraction & (kWindowModulus - 1),
        static_cast<std::uint64_t>(std::ceil(std::ldexp(halfWidth, kWindowBits))) + 1,
        static_cast<std::int64_t>(whole) + (roundUp ? 1 : 0),
        roundUp ? static_cast<std::int64_t>(fraction) - static_cast<std::int64_t>(kWindowModulus)
                : static_cast<std::int64_t>(fraction),
        drift,
    };
}

// Returning o + 1 with `search` set is always safe; every other answer skips
// only rows that cannot store anything:
//
// - The window is narrower than the inner spacing (2·halfWidth < 1), so a row
//   in the window has exactly one candidate column.
// - While the unwrapped offset, Offset(o) + x·f, stays within [0, 2W], row
//   o + x is in the window and its candidate lies on the lattice line through
//   row o's candidate with direction (1, −n): the point x·f spacings further
//   along. The first x where the unwrapped offset leaves [0, 2W] ends this run
//   for good, since it is linear in x; a row after it that is in the window
//   again (after a wrap-around) has its candidate on another line, and the
//   search starts there.
// - Along the line, the fixed-point offset gives each point's distance from
//   the vertical axis to within the drift, and its height is o·L_o·sin φ. The
//   squared distance from the origin, shrunk by generous margins for that
//   drift and for every rounding before the limit test, is convex in x, so
//   the rows where the line may pass the limit test form an interval; the
//   rows of the run before it, and the whole run when it is empty, store
//   nothing.
NextRow NextReachingRow(const PlaneFrame& frame, const WalkGeometry& geometry, const RowWindow& window,
                        std::int64_t o, std::int64_t last)
{
    const std::uint64_t offset = window.Offset(o);
    if (offset > 2 * window.halfWidth)
        return {o + 1, true};  // no candidate at all; search from the next row
    const long double column = std::nearbyint(-RowShift(frame, o) * geometry.inverseInner);
    if (!(std::fabs(column) < kLargestColumn))
        return {o + 1, true};

    // The run: rows o + 1 up to end − 1.
    const std::int64_t rows = last - o;  // rows after o within the band
    std::int64_t run = rows;
    if (window.offsetStep > 0)
        run = std::min<std::int64_t>(rows, static_cast<std::int64_t>((2 * window.halfWidth - offset)
                                                                    / static_cast<std::uint64_t>(window.offsetStep)));
    else if (window.offsetStep < 0)
        run = std::min<std::int64_t>(rows,
                                     static_cast<std::int64_t>(offset / static_cast<std::uint64_t>(-window.offsetStep)));
    const NextRow afterRun{o + run + 1, true};

    // The steps x of the run whose column lies within the inner bounds.
    const std::int64_t innerBound = frame.innerBound;
    const std::int64_t start = static_cast<std::int64_t>(column);
    std::int64_t low = 1, high = run;
    if (window.lineStep == 0) {
        if (start < -innerBound || start > innerBound)
            return afterRun;
    } else {
        // −N_i ≤ start − x·n ≤ N_i
        const std::int64_t n = window.lineStep;
        const std::int64_t a = n > 0 ? start - innerBound : start + innerBound;
        const std::int64_t b = n > 0 ? start + innerBound : start - innerBound;
        low = std::max(low, CeilDivide(a, n));
        high = std::min(high, FloorDivide(b, n));
    }
    if (low > high)
        return afterRun;

    const auto distance = [&](std::int64_t x) { return LineDistance(frame, geometry, window, o, offset, x); };
    // The least value, by ternary search over the convex distance.
    std::int64_t from = low, to = high;
    while (to - from > 2) {
        const std::int64_t m1 = from + (to - from) / 3;
        const std::int64_t m2 = to - (to - from) / 3;
        if (distance(m1) <= distance(m2))
            to = m2;
        else
            from = m1;
    }
    std::int64_t best = from;
    for (std::int64_t m = from + 1; m <= to; ++m)
        if (distance(m) < distance(best))
            best = m;
    if (distance(best) > geometry.lineLimit)
        return afterRun;
    if (distance(low) <= geometry.lineLimit)
        return {o + low, false};
    std::int64_t clear = low, reaching = best;
    while (reaching - clear > 1) {
        const std::int64_t middle = clear + (reaching - clear) / 2;
        (distance(middle) <= geometry.lineLimit ? reaching : clear) = middle;
    }
    return {o + reaching, false};
}

}  // namespace beugungsbilder
