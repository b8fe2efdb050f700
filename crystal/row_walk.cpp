// The run's enumeration of one plane: row by row, only the inner indices that
// can pass the limit test, and only the rows that hold such indices. Why each
// skip is safe: crystal/walk_geometry.hpp for the margins, beside each skip
// for the rest.

#include "crystal/row_walk.hpp"

#include "core/checked_arithmetic.hpp"
#include "core/run_errors.hpp"
#include "crystal/overflow_point.hpp"
#include "crystal/row_window.hpp"
#include "crystal/walk_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace beugungsbilder {

namespace {

// Every band has at least this many rows, so that the set-up of a band pays
// for itself even where the rows are dense.
constexpr std::int64_t kShortestBand = 64;
// Shorter bands are walked row by row: a window would not pay for itself.
constexpr std::int64_t kFewestRowsToJump = 9;

// The rows first to last of the enumeration, walked in its order.
struct RowRange {
    std::int64_t first, last;
};

// It stores the same points in the same order as VisitEveryPair and raises
// the same errors at the same point of that order.
class PlaneWalk {
public:
    PlaneWalk(const Plane& plane, const PlaneFrame& frame, float scale, const EnumerationSettings& settings,
              ReflectionList& list, AmplitudeLater& amplitudes, const WalkGeometry& geometry,
              const std::optional<OverflowPoint>& overflow)
        : plane_(plane), frame_(frame), scale_(scale), settings_(settings), list_(list), amplitudes_(amplitudes),
          geometry_(geometry), overflow_(overflow)
    {
    }

    // The rows that can hold a passing point, in bands; true once the list is full.
    bool Walk()
    {
        const RowRange rows = ReachingRows();
        const std::int64_t rowReach = -rows.first;
        // Bands of rows whose lengths double away from the circle's edges, so
        // that a band's widest chord is at most about √2 times its narrowest:
        // near the top and bottom of the circle, where the chords are short,
        // rows are sparse even when the inner spacing is not.
        for (std::int64_t o = rows.first; o <= rows.last;) {
            std::int64_t end;
            if (o < 0) {
                const std::int64_t fromEdge = o + rowReach;
                end = std::min<std::int64_t>(-1, o + std::max<std::int64_t>(kShortestBand - 1, fromEdge));
            } else {
                const std::int64_t toEdge = rowReach - o;
                end = o + std::max<std::int64_t>(kShortestBand - 1, toEdge / 2);
            }
            end = std::min(end, rows.last);
            if (Band({o, end}))
                return true;
            o = end + 1;
        }
        return false;
    }

private:
    // From −reach to reach, but not past the overflowing row.
    RowRange ReachingRows() const
    {
        const std::int64_t outerBound = frame_.outerBound, innerBound = frame_.innerBound;
        std::int64_t rowReach = outerBound;
        // Row o lies at |o|·rowSpacing from the axis.
        const long double yRows = geometry_.rootLimit * (1 + margin::kChordWidening) / geometry_.rowSpacing
                                  * (1 + margin::kQuotient);
        if (yRows < rowReach)
            rowReach = static_cast<std::int64_t>(std::floor(yRows)) + margin::kWholeRows;
        // Row o is shifted by o·L_o·cos φ, and its inner indices reach only
        // N_i·|L_i| either way.
        const long double rowShift = std::fabs(frame_.cosPhi * frame_.outerLength);
        if (rowShift > 0) {
            const long double xRows = (innerBound * std::fabs(frame_.innerLength) + geometry_.widestHalfChord)
                                      / rowShift * (1 + margin::kQuotient);
            if (xRows < rowReach)
                rowReach = static_cast<std::int64_t>(std::floor(xRows)) + margin::kWholeRows;
        }
        if (rowReach > outerBound)
            rowReach = outerBound;
        const std::int64_t last = overflow_ && overflow_->outer < rowReach ? overflow_->outer : rowReach;
        return {-rowReach, last};
    }

    // One band (rows of one sign of o, or the single row 0); true once the
    // list is full.
    bool Band(RowRange band)
    {
        if (band.last - band.first + 1 >= kFewestRowsToJump) {
            // No row of the band lies nearer the axis than the one with the
            // smallest |o|, so none has a longer chord.
            const std::int64_t nearest = band.first > 0 ? band.first : band.last < 0 ? -band.last : 0;
            const long double y = nearest * geometry_.rowSpacing * (1 - margin::kChordWidening);
            const long double room = geometry_.limit - y * y;
            const long double halfChord = WidenedHalfChord(room > 0 ? room : 0, geometry_.rootLimit);
            if (const std::optional<RowWindow> window = MakeRowWindow(frame_, geometry_, halfChord, band.first,
                                                                      band.last))
                return WalkAndJump(*window, band);
        }
        for (std::int64_t o = band.first; o <= band.last; ++o)
            if (Row(o))
                return true;
        return false;
    }

    // Walks on from each row that stored a point. From a row that stored
    // none it skips ahead: along the lattice line of its candidate, to the
    // first row where that line can reach the circle; past the line's run of
    // rows in the window, to the next row with a candidate. Both skips take
    // O(log) steps, so the work follows the rows that hold points.
    bool WalkAndJump(const RowWindow& window, RowRange band)
    {
        bool search = true;
        for (std::int64_t o = band.first; o <= band.last; ++o) {
            if (search) {
                const std::uint64_t rows = window.RowsToCandidate(o);
                if (rows == kNoSolution || rows > static_cast<std::uint64_t>(band.last - o))
                    return false;
                o += static_cast<std::int64_t>(rows);
            }
            const std::int32_t before = list_.ReflectionCount;
            if (Row(o))
                return true;
            search = false;
            if (list_.ReflectionCount == before) {
                const NextRow next = NextReachingRow(frame_, geometry_, window, o, band.last);
                if (next.row > band.last)
                    return false;
                search = next.search;
                o = next.row - 1;
            }
        }
        return false;
    }

    // The candidates of row o; true once the list is full.
    bool Row(std::int64_t o)
    {
        const std::int64_t innerBound = frame_.innerBound;
        // Nothing before the overflowing pair overflows, so the conversions
        // below never raise.
        const std::int64_t lastSafe = overflow_ && o == overflow_->outer ? overflow_->inner - 1 : innerBound;
        if (lastSafe < -innerBound)
            return false;
        const float y = StoreSingle(RowHeight(frame_, o));
        const long double y2 = static_cast<long double>(y) * y;
        if (y2 > geometry_.limit)
            return false;  // x² + y² rounds to at least y²: the whole row fails
        const long double rowShift = RowShift(frame_, o);

        // The half-chord, with room for the rounding of the limit test, of
        // x to single and of the square root; then in units of L_i about the
        // inner index that puts the point on the axis.
        const long double halfChord = WidenedHalfChord(geometry_.limit - y2, geometry_.rootLimit);
        const long double centre = -rowShift * geometry_.inverseInner;
        const long double halfColumns = halfChord * std::fabs(geometry_.inverseInner);
        const long double slack = margin::kWholeColumn + (std::fabs(centre) + halfColumns) * margin::kQuotient;
        const long double low = centre - halfColumns - slack;
        const long double high = centre + halfColumns + slack;
        if (high < -innerBound || low > lastSafe)
            return false;
        // Both lie within the inner bounds here; truncation then a step
        // outward is floor and ceiling without a library call.
        std::int64_t firstInner = -innerBound;
        if (low > -innerBound) {
            firstInner = static_cast<std::int64_t>(low);
            firstInner -= firstInner > low;
        }
        std::int64_t lastInner = lastSafe;
        if (high < lastSafe) {
            lastInner = static_cast<std::int64_t>(high);
            lastInner += lastInner < high;
        }

        for (std::int64_t i = firstInner; i <= lastInner; ++i) {
            if (IsUndiffractedBeam(settings_, i, o))
                continue;
            const float x = StoreSingle(PointX(frame_, rowShift, i));
            if (OutsideLimit(x, y, settings_.SMaxSquared))
                continue;
            if (StorePoint(plane_, scale_, settings_, x, y, i, o, list_, amplitudes_))
                return true;
        }
        return false;
    }

    const Plane& plane_;
    const PlaneFrame& frame_;
    const float scale_;
    const EnumerationSettings& settings_;
    ReflectionList& list_;
    AmplitudeLater& amplitudes_;
    const WalkGeometry& geometry_;
    const std::optional<OverflowPoint>& overflow_;
};

}  // namespace

void WalkPlane(const Plane& plane, const PlaneFrame& frame, float scale, const EnumerationSettings& settings,
               ReflectionList& list, AmplitudeLater& amplitudes)
{
    const std::optional<OverflowPoint> overflow = FindOverflow(frame);
    if (const std::optional<WalkGeometry> geometry = MakeWalkGeometry(frame, settings.SMaxSquared))
        if (PlaneWalk(plane, frame, scale, settings, list, amplitudes, *geometry, overflow).Walk())
            return;  // full before any overflow
    if (overflow)
        throw RunTimeError(error_text::kFloatOverflow);
}

}  // namespace beugungsbilder
