#pragma once
// The run's enumeration of one plane: it visits, row by row, only the inner
// indices that can pass the limit test, and only the rows that hold such
// indices, jumping over the others in O(log) steps. It stores the same points
// in the same order as VisitEveryPair and raises the same errors at the same
// point of that order; why each skip is safe is written beside it. Internal to
// the crystal layer.

#include "crystal/reflection_planes.hpp"

namespace beugungsbilder {

// Needs a finite SMaxSquared and non-negative bounds.
void WalkPlane(const Plane& plane, const PlaneFrame& frame, float scale, const EnumerationSettings& settings,
               ReflectionList& list, AmplitudeLater& amplitudes);

}  // namespace beugungsbilder
