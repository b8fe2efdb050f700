#include "crystal/structure_amplitude.hpp"

#include "core/checked_arithmetic.hpp"
#include "crystal/amplitude_kernel.hpp"
#include "crystal/amplitude_step.hpp"

#include <cmath>

namespace beugungsbilder {

float StructureAmplitudeLiteral(const AtomSites& sites, std::int32_t h, std::int32_t k, std::int32_t l)
{
    CheckIndex(sites.SiteCount, kMaxSites + 1);
    // Indices beyond 2^24 lose their low bits here, as single-precision indices must.
    const long double hf = static_cast<float>(h);
    const long double kf = static_cast<float>(k);
    const long double lf = static_cast<float>(l);
    float c = 0;
    float s = 0;
    for (std::int32_t n = 0; n < sites.SiteCount; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        // The phase is rounded to single before its cosine and sine are taken,
        // and each running sum is rounded to single after every site: the
        // extinct reflections' residues (1e-6 for halves, ~0.004 for the table's
        // three-decimal thirds) are what these roundings leave.
        AddSite(StoreSingle(SitePhase(hf, kf, lf, sites.SiteX[i], sites.SiteY[i], sites.SiteZ[i])), c, s);
    }
    return StoreSingle(std::sqrt(static_cast<long double>(c) * c + static_cast<long double>(s) * s));
}

float StructureAmplitude(const AtomSites& sites, std::int32_t h, std::int32_t k, std::int32_t l)
{
    const std::int32_t hkl[1][3] = {{h, k, l}};
    float amplitude = 0;
    if (amplitude_kernel::StructureAmplitudes(sites, hkl, 1, &amplitude) == 1)
        return amplitude;
    return StructureAmplitudeLiteral(sites, h, k, l);
}

}  // namespace beugungsbilder
