#pragma once
// |F(hkl)| of identical point atoms on all sites: the sum over the sites in
// index order, each phase rounded to single, each partial sum of the cosines
// and of the sines rounded to single.

#include "crystal/structure.hpp"

#include <cstdint>

namespace beugungsbilder {

// Through the kernel of crystal/amplitude_kernel.hpp, equal bit for bit to
// StructureAmplitudeLiteral.
float StructureAmplitude(const AtomSites& sites, std::int32_t h, std::int32_t k, std::int32_t l);

// The literal, one site at a time evaluation of that sum, which any faster
// StructureAmplitude must equal bit for bit.
float StructureAmplitudeLiteral(const AtomSites& sites, std::int32_t h, std::int32_t k, std::int32_t l);

using AmplitudeFunction = float (*)(const AtomSites& sites, std::int32_t h, std::int32_t k, std::int32_t l);

}  // namespace beugungsbilder
