// The run's enumeration of one plane: row by row, only the inner indices that
// can pass the limit test, and only the rows that hold such indices.

#include "crystal/row_walk.hpp"

#include "core/checked_arithmetic.hpp"
#include "core/run_errors.hpp"
#include "crystal/row_search.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace beugungsbilder {

namespace {

// The row walk's safety margins. Every skip rests on bounds that hold for the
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
namespace margin {
inline constexpr long double kChordSlack = 0x1p-30L;     // of √SMaxSquared, added to a half-chord
inline constexpr long double kChordWidening = 0x1p-20L;  // relative, on a half-chord or a height
inline constexpr long double kQuotient = 0x1p-60L;       // relative, on an extended quotient or product
inline constexpr long double kWindow = 0x1p-40L;         // relative, on a window's half width
inline constexpr long double kLine = 0x1p-16L;           // relative, on SMaxSquared along a lattice line
inline constexpr long double kUnderflow = 0x1p-290L;     // absolute, for an x or y that rounds to 0
}  // namespace margin

// The half-chord of a row with `room` = SMaxSquared − y² (or SMaxSquared
// itself for the widest row), widened by the margins above.
long double WidenedHalfChord(long double room, long double rootLimit)
{
    return (std::sqrt(room) + rootLimit * margin::kChordSlack) * (1 + margin::kChordWidening);
}

// It stores the same points in the same order as VisitEveryPair and raises the
// same errors at the same point of that order.
class RowWalk {
public:
    RowWalk(const Plane& plane, const PlaneFrame& frame, float scale, const EnumerationSettings& settings, ReflectionList& list,
            AmplitudeLater& amplitudes)
        : plane_(plane), frame_(frame), scale_(scale), settings_(settings), list_(list), amplitudes_(amplitudes),
          limit_(settings.SMaxSquared), innerBound_(frame.innerBound), outerBound_(frame.outerBound)
    {
    }

    void Run()
    {
        FindOverflow();
        // A negative limit keeps nothing: x² + y² is never below 0.
        if (limit_ >= 0) {
            rootLimit_ = std::sqrt(limit_);
            reachMax_ = WidenedHalfChord(limit_, rootLimit_);
            lineLimit_ = limit_ * (1 + margin::kLine) + margin::kUnderflow;
            inverseInner_ = 1 / frame_.innerLength;
            if (Rows())
                return;  // full before any overflow
        }
        if (overflowRow_ <= outerBound_)
            throw RunTimeError(error_text::kFloatOverflow);
    }

private:
    // The first pair, in the enumeration's order, whose x or y single
    // precision cannot hold. The enumeration reaches it unless the list fills
    // first. Each row's x is monotonic in i, and every row's y and end points
    // are monotonic in o, so the rows that overflow anywhere form a prefix and
    // a suffix of the outer range, and a row's overflowing pairs a prefix and
    // a suffix of the inner range.
    void FindOverflow()
    {
        const long double rowStep = std::fabs(frame_.outerLength);
        const long double maxY = std::fabs(frame_.sinPhi) * outerBound_ * rowStep;
        const long double maxX = std::fabs(frame_.cosPhi) * outerBound_ * rowStep
                                 + innerBound_ * std::fabs(frame_.innerLength);
        if (maxX < 0x1p126L && maxY < 0x1p126L)
            return;  // no pair comes near the single range
        std::int64_t o = -outerBound_;
        if (!RowOverflows(o)) {
            if (!RowOverflows(outerBound_))
                return;
            std::int64_t clear = o, overflowing = outerBound_;  // the overflowing rows form a suffix
            while (overflowing - clear > 1) {
                const std::int64_t middle = clear + (overflowing - clear) / 2;
                (RowOverflows(middle) ? overflowing : clear) = middle;
            }
            o = overflowing;
        }
        overflowRow_ = o;
        const long double a = frame_.cosPhi * (o * frame_.outerLength);
        if (OverflowsSingle(frame_.sinPhi * (o * frame_.outerLength))
            || OverflowsSingle(a + -innerBound_ * frame_.innerLength)) {
            overflowColumn_ = -innerBound_;
            return;
        }
        std::int64_t clear = -innerBound_, overflowing = innerBound_;
        while (overflowing - clear > 1) {
            const std::int64_t middle = clear + (overflowing - clear) / 2;
            (OverflowsSingle(a + middle * frame_.innerLength) ? overflowing : clear) = middle;
        }
        overflowColumn_ = overflowing;
    }

    bool RowOverflows(std::int64_t o) const
    {
        const long double a = frame_.cosPhi * (o * frame_.outerLength);
        return OverflowsSingle(frame_.sinPhi * (o * frame_.outerLength))
               || OverflowsSingle(a + -innerBound_ * frame_.innerLength)
               || OverflowsSingle(a + innerBound_ * frame_.innerLength);
    }

    // The rows that can hold a passing point; true once the list is full.
    bool Rows()
    {
        std::int64_t reach = outerBound_;
        // Row o lies at |o·L_o·sin φ| from the axis.
        const long double rowStep = std::fabs(frame_.sinPhi * frame_.outerLength);
        const long double yRows = rootLimit_ * (1 + margin::kChordWidening) / rowStep * (1 + margin::kQuotient);
        if (yRows < reach)
            reach = static_cast<std::int64_t>(std::floor(yRows)) + 2;
        // Row o is shifted by o·L_o·cos φ, and its inner indices reach only
        // N_i·|L_i| either way.
        const long double rowShift = std::fabs(frame_.cosPhi * frame_.outerLength);
        if (rowShift > 0) {
            const long double xRows =
                (innerBound_ * std::fabs(frame_.innerLength) + reachMax_) / rowShift * (1 + margin::kQuotient);
            if (xRows < reach)
                reach = static_cast<std::int64_t>(std::floor(xRows)) + 2;
        }
        if (reach > outerBound_)
            reach = outerBound_;
        const std::int64_t first = -reach;
        const std::int64_t last = overflowRow_ < reach ? overflowRow_ : reach;
        rowStep_ = rowStep;

        // Bands of rows whose lengths double away from the circle's edges, so
        // that a band's widest chord is at most about √2 times its narrowest:
        // near the top and bottom of the circle, where the chords are short,
        // rows are sparse even when the inner spacing is not.
        for (std::int64_t o = first; o <= last;) {
            std::int64_t end;
            if (o < 0) {
                const std::int64_t fromEdge = o + reach;
                end = std::min<std::int64_t>(-1, o + std::max<std::int64_t>(63, fromEdge));
            } else {
                const std::int64_t toEdge = reach - o;
                end = o + std::max<std::int64_t>(63, toEdge / 2);
            }
            end = std::min(end, last);
            if (Band(o, end))
                return true;
            o = end + 1;
        }
        return false;
    }

    // Rows first to last (same sign of o, or the single row 0); true once the
    // list is full.
    bool Band(std::int64_t first, std::int64_t last)
    {
        if (last - first >= 8) {
            // No row of the band lies nearer the axis than the one with the
            // smallest |o|, so none has a longer chord.
            const std::int64_t nearest = first > 0 ? first : last < 0 ? -last : 0;
            const long double y = nearest * rowStep_ * (1 - margin::kChordWidening);
            const long double room = limit_ - y * y;
            const long double reach = WidenedHalfChord(room > 0 ? room : 0, rootLimit_);
            if (SetWindow(reach, first, last))
                return WalkAndJump(first, last);
        }
        for (std::int64_t o = first; o <= last; ++o)
            if (Row(o))
                return true;
        return false;
    }

    // Where the chords are shorter than the inner spacing, rows can hold no
    // candidate at all: row o has one only if o·L_o·cos φ / L_i lies within
    // reach / |L_i| of an integer. With θ = L_o·cos φ / L_i in 62-bit fixed
    // point, the next such row is the first x with (T·x + B) mod 2^62 in a
    // window, which FirstInWindow finds in O(log) steps. False where every row
    // has a candidate.
    bool SetWindow(long double reach, std::int64_t first, std::int64_t last)
    {
        const long double theta = frame_.cosPhi * frame_.outerLength * inverseInner_;
        const long double farthest = static_cast<long double>(last > -first ? last : -first);
        // How far the fixed-point offsets may stray from the rows' real
        // positions, in units of the inner spacing: the rounding of o·θ (of
        // A(o) in the enumeration, of θ, and of its fixed-point form) over the
        // farthest row.
        const long double drift = farthest * (std::fabs(theta) + 1) * margin::kQuotient + margin::kQuotient;
        const long double half = reach * std::fabs(inverseInner_) * (1 + margin::kWindow) + drift;
        if (!(half < 0.49L))
            return false;
        // |θ| < 2^59 here, since the drift alone stays below 0.49.
        const long double whole = std::floor(theta);
        const std::uint64_t fraction62 =
            static_cast<std::uint64_t>(std::nearbyint(std::ldexp(theta - whole, 62)));  // up to 2^62
        theta62_ = fraction62 & (kModulus - 1);
        // θ as n + f with n the nearest integer and |f| ≤ 1/2: from row to row
        // the candidate column moves by −n, and the offset by f·2^62.
        const bool roundUp = fraction62 >= kModulus / 2;
        lineStep_ = static_cast<std::int64_t>(whole) + (roundUp ? 1 : 0);
        step62_ = roundUp ? static_cast<std::int64_t>(fraction62) - static_cast<std::int64_t>(kModulus)
                          : static_cast<std::int64_t>(fraction62);
        halfWindow62_ = static_cast<std::uint64_t>(std::ceil(std::ldexp(half, 62))) + 1;
        drift_ = drift;
        return true;
    }

    // (T·o + W) mod 2^62: at most 2W in the rows with a candidate. Two's
    // complement takes care of a negative o.
    std::uint64_t WindowOffset(std::int64_t o) const
    {
        const unsigned __int128 product =
            static_cast<unsigned __int128>(static_cast<__int128>(o) * static_cast<__int128>(theta62_));
        return static_cast<std::uint64_t>(product + halfWindow62_) & (kModulus - 1);
    }

    // Walks on from each row that stored a point. From a row that stored
    // none it skips ahead: along the lattice line of its candidate, to the
    // first row where that line can reach the circle; past the line's run of
    // rows in the window, to the next row with a candidate. Both skips take
    // O(log) steps, so the work follows the rows that hold points.
    bool WalkAndJump(std::int64_t first, std::int64_t last)
    {
        bool search = true;
        for (std::int64_t o = first; o <= last; ++o) {
            if (search) {
                const std::uint64_t step = FirstInWindow(theta62_, WindowOffset(o), kModulus, 2 * halfWindow62_);
                if (step == kNoSolution || step > static_cast<std::uint64_t>(last - o))
                    return false;
                o += static_cast<std::int64_t>(step);
            }
            const std::int32_t before = list_.ReflectionCount;
            if (Row(o))
                return true;
            search = false;
            if (list_.ReflectionCount == before) {
                const std::int64_t next = NextReachingRow(o, last, search);
                if (next > last)
                    return false;
                o = next - 1;
            }
        }
        return false;
    }

    // After row o, which stored nothing: the next row that may store a point,
    // with `search` cleared, or a row from which to search for the next
    // candidate, with `search` set. Returning o + 1 is always safe; every
    // other answer skips only rows that cannot store anything:
    //
    // - The window is narrower than the inner spacing (2·half < 1), so a row
    //   in the window has exactly one candidate column.
    // - While the unwrapped offset, offset(o) + x·f·2^62, stays within
    //   [0, 2W], row o + x is in the window and its candidate lies on the
    //   lattice line through row o's candidate with direction (1, −n): the
    //   point x·f spacings further along. The first x where the unwrapped
    //   offset leaves [0, 2W] ends this run for good, since it is linear in x;
    //   a row after it that is in the window again (after a wrap-around) has
    //   its candidate on another line, and the search starts there.
    // - Along the line, the fixed-point offset gives each point's distance
    //   from the vertical axis to within the drift, and its height is o·L_o·sin φ.
    //   The squared distance from the origin, shrunk by generous margins for
    //   that drift and for every rounding before the limit test, is convex in
    //   x, so the rows where the line may pass the limit test form an interval;
    //   the rows of the run before it, and the whole run when it is empty,
    //   store nothing.
    std::int64_t NextReachingRow(std::int64_t o, std::int64_t last, bool& search)
    {
        search = true;
        const std::uint64_t offset = WindowOffset(o);
        if (offset > 2 * halfWindow62_)
            return o + 1;  // no candidate at all; search from the next row
        const long double column = std::nearbyint(-frame_.cosPhi * (o * frame_.outerLength) * inverseInner_);
        if (!(std::fabs(column) < 0x1p62L))
            return o + 1;

        // The run: rows o + 1 up to end − 1.
        const std::int64_t rows = last - o;  // rows after o within the band
        std::int64_t run = rows;
        if (step62_ > 0)
            run = std::min<std::int64_t>(rows, static_cast<std::int64_t>((2 * halfWindow62_ - offset)
                                                                        / static_cast<std::uint64_t>(step62_)));
        else if (step62_ < 0)
            run = std::min<std::int64_t>(rows, static_cast<std::int64_t>(offset / static_cast<std::uint64_t>(-step62_)));
        const std::int64_t end = o + run + 1;

        // The steps x of the run whose column lies within the inner bounds.
        const std::int64_t start = static_cast<std::int64_t>(column);
        std::int64_t low = 1, high = run;
        if (lineStep_ == 0) {
            if (start < -innerBound_ || start > innerBound_)
                return end;
        } else {
            // −N_i ≤ start − x·n ≤ N_i
            const std::int64_t n = lineStep_;
            const std::int64_t a = n > 0 ? start - innerBound_ : start + innerBound_;
            const std::int64_t b = n > 0 ? start + innerBound_ : start - innerBound_;
            low = std::max(low, CeilDivide(a, n));
            high = std::min(high, FloorDivide(b, n));
        }
        if (low > high)
            return end;

        const auto distance = [&](std::int64_t x) { return LineDistance(o, offset, x); };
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
        if (distance(best) > lineLimit_)
            return end;
        search = false;
        if (distance(low) <= lineLimit_)
            return o + low;
        std::int64_t clear = low, reaching = best;
        while (reaching - clear > 1) {
            const std::int64_t middle = clear + (reaching - clear) / 2;
            (distance(middle) <= lineLimit_ ? reaching : clear) = middle;
        }
        return o + reaching;
    }

    // The squared distance from the origin of the point x rows after row o on
    // the line of row o's candidate, its horizontal part shrunk by the drift
    // of the fixed-point offsets and by the rounding of x to single, its
    // vertical part by the rounding of y. A point that can pass the limit test
    // has at most lineLimit_.
    long double LineDistance(std::int64_t o, std::uint64_t offset, std::int64_t x) const
    {
        const __int128 unwrapped = static_cast<__int128>(offset) + static_cast<__int128>(x) * step62_
                                   - static_cast<__int128>(halfWindow62_);
        const long double across = std::ldexp(static_cast<long double>(unwrapped), -62);
        const long double slack = drift_ * 2 + rootLimit_ * margin::kChordWidening * std::fabs(inverseInner_);
        const long double horizontal = std::max(0.0L, std::fabs(across) - slack) * std::fabs(frame_.innerLength);
        const long double vertical = std::fabs(frame_.sinPhi * ((o + x) * frame_.outerLength)) * (1 - margin::kChordWidening);
        return horizontal * horizontal + vertical * vertical;
    }

    static std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
    {
        const std::int64_t q = a / b;
        return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
    }
    static std::int64_t CeilDivide(std::int64_t a, std::int64_t b)
    {
        const std::int64_t q = a / b;
        return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
    }

    // The candidates of row o; true once the list is full.
    bool Row(std::int64_t o)
    {
        const std::int64_t lastInner = o == overflowRow_ ? overflowColumn_ - 1 : innerBound_;
        if (lastInner < -innerBound_)
            return false;
        // Nothing before the overflowing pair overflows, so these never raise.
        const float y = StoreSingle(frame_.sinPhi * (o * frame_.outerLength));
        const long double y2 = static_cast<long double>(y) * y;
        if (y2 > limit_)
            return false;  // x² + y² rounds to at least y²: the whole row fails
        const long double a = frame_.cosPhi * (o * frame_.outerLength);

        // The half-chord, with room for the rounding of the limit test, of
        // x to single and of the square root; then in units of L_i about the
        // inner index that puts the point on the axis.
        const long double reach = WidenedHalfChord(limit_ - y2, rootLimit_);
        const long double centre = -a * inverseInner_;
        const long double half = reach * std::fabs(inverseInner_);
        const long double slack = 1 + (std::fabs(centre) + half) * margin::kQuotient;
        const long double low = centre - half - slack;
        const long double high = centre + half + slack;
        if (high < -innerBound_ || low > lastInner)
            return false;
        // Both lie within the inner bounds here; truncation then a step
        // outward is floor and ceiling without a library call.
        std::int64_t firstInner = -innerBound_;
        if (low > -innerBound_) {
            firstInner = static_cast<std::int64_t>(low);
            firstInner -= firstInner > low;
        }
        std::int64_t endInner = lastInner;
        if (high < lastInner) {
            endInner = static_cast<std::int64_t>(high);
            endInner += endInner < high;
        }

        for (std::int64_t i = firstInner; i <= endInner; ++i) {
            if (settings_.LayerIndex == 0 && i == 0 && o == 0)
                continue;
            const float x = StoreSingle(a + i * frame_.innerLength);
            const long double x2 = static_cast<long double>(x) * x;
            if (x2 + y2 > settings_.SMaxSquared)
                continue;
            if (StorePoint(plane_, scale_, settings_, x, y, i, o, list_, amplitudes_))
                return true;
        }
        return false;
    }

    static constexpr std::uint64_t kModulus = std::uint64_t{1} << 62;

    const Plane& plane_;
    const PlaneFrame& frame_;
    const float scale_;
    const EnumerationSettings& settings_;
    ReflectionList& list_;
    AmplitudeLater& amplitudes_;
    const long double limit_;
    const std::int64_t innerBound_, outerBound_;
    long double rootLimit_ = 0, reachMax_ = 0, inverseInner_ = 0, rowStep_ = 0;
    std::int64_t overflowRow_ = INT64_MAX, overflowColumn_ = 0;  // none: past every row
    std::uint64_t theta62_ = 0, halfWindow62_ = 0;
    std::int64_t step62_ = 0, lineStep_ = 0;  // θ = lineStep_ + step62_ / 2^62
    long double drift_ = 0, lineLimit_ = 0;
};

}  // namespace

void WalkPlane(const Plane& plane, const PlaneFrame& frame, float scale, const EnumerationSettings& settings,
               ReflectionList& list, AmplitudeLater& amplitudes)
{
    RowWalk(plane, frame, scale, settings, list, amplitudes).Run();
}

}  // namespace beugungsbilder
