#pragma once
// Where the literal enumeration of a plane would first overflow single
// precision. Internal to the crystal layer.

#include "crystal/reflection_planes.hpp"

#include <cstdint>
#include <optional>

namespace beugungsbilder {

// The first pair, in the enumeration's order, whose x or y single precision
// cannot hold. The enumeration reaches it unless the list fills first; every
// pair before it converts safely.
struct OverflowPoint {
    std::int64_t outer;  // its row
    std::int64_t inner;  // its column in that row
};

// None where no pair of the plane overflows.
std::optional<OverflowPoint> FindOverflow(const PlaneFrame& frame);

}  // namespace beugungsbilder
