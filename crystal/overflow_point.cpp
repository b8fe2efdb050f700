#include "crystal/overflow_point.hpp"

#include "core/checked_arithmetic.hpp"

#include <cmath>

namespace beugungsbilder {

namespace {

// Below this, x and y stay clear of single's range by a factor of 4, far more
// than the rounding of the extended arithmetic can take away.
constexpr long double kClearOfSingleRange = 0x1p126L;

// Whether any pair of row `outer` overflows: its y, or the x at either end,
// since x is monotonic in the inner index.
bool RowOverflows(const PlaneFrame& frame, std::int64_t outer)
{
    const std::int64_t innerBound = frame.innerBound;
    const long double rowShift = RowShift(frame, outer);
    return OverflowsSingle(RowHeight(frame, outer)) || OverflowsSingle(PointX(frame, rowShift, -innerBound))
           || OverflowsSingle(PointX(frame, rowShift, innerBound));
}

}  // namespace

// Each row's x is monotonic in the inner index, and every row's y and end
// points are monotonic in the outer one, so the rows that overflow anywhere
// form a prefix and a suffix of the outer range, and a row's overflowing pairs
// a prefix and a suffix of the inner range: two bisections find the point.
std::optional<OverflowPoint> FindOverflow(const PlaneFrame& frame)
{
    const std::int64_t innerBound = frame.innerBound, outerBound = frame.outerBound;
    const long double outerSpacing = std::fabs(frame.outerLength);
    const long double maxY = std::fabs(frame.sinPhi) * outerBound * outerSpacing;
    const long double maxX =
        std::fabs(frame.cosPhi) * outerBound * outerSpacing + innerBound * std::fabs(frame.innerLength);
    if (maxX < kClearOfSingleRange && maxY < kClearOfSingleRange)
        return std::nullopt;

    std::int64_t row = -outerBound;
    if (!RowOverflows(frame, row)) {
        if (!RowOverflows(frame, outerBound))
            return std::nullopt;
        std::int64_t clear = row, overflowing = outerBound;  // the overflowing rows form a suffix
        while (overflowing - clear > 1) {
            const std::int64_t middle = clear + (overflowing - clear) / 2;
            (RowOverflows(frame, middle) ? overflowing : clear) = middle;
        }
        row = overflowing;
    }

    const long double rowShift = RowShift(frame, row);
    if (OverflowsSingle(RowHeight(frame, row)) || OverflowsSingle(PointX(frame, rowShift, -innerBound)))
        return OverflowPoint{row, -innerBound};
    std::int64_t clear = -innerBound, overflowing = innerBound;  // a suffix of the row overflows
    while (overflowing - clear > 1) {
        const std::int64_t middle = clear + (overflowing - clear) / 2;
        (OverflowsSingle(PointX(frame, rowShift, middle)) ? overflowing : clear) = middle;
    }
    return OverflowPoint{row, overflowing};
}

}  // namespace beugungsbilder
