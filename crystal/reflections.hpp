#pragma once
// The reflections of the three planes inside the limit circle, with their
// structure amplitudes and picture positions.

#include "core/panel_layout.hpp"
#include "core/run_settings.hpp"
#include "crystal/lattice.hpp"
#include "crystal/structure.hpp"
#include "crystal/structure_amplitude.hpp"

#include <array>
#include <cstdint>

namespace beugungsbilder {

inline constexpr int kReflectionSlots = 3001;
inline constexpr int kMaxReflections = 2995;  // a reflection is stored only while the count is below this

struct ReflectionList {
    std::array<float, kReflectionSlots> Amplitude{};
    std::array<std::int32_t, kReflectionSlots> PixelX{};
    std::array<std::int32_t, kReflectionSlots> PixelY{};  // row 0 at the top
    std::int32_t ReflectionCount = 0;
};

// What the enumeration reads of a run's settings.
struct EnumerationSettings {
    float SMax = 0;
    float SMaxSquared = 0;  // SMax² as single, from the layout
    std::int32_t LayerIndex = 0;
    std::int32_t PictureHeight = 500;
};

inline EnumerationSettings EnumerationSettingsOf(const RunSettings& settings)
{
    return {settings.SMax, settings.SMaxSquared, settings.LayerIndex, settings.PictureHeight};
}

// Fills the list plane by plane (the planes of crystal/layer_table.hpp, in
// order), keeping the points inside the limit circle, at most kMaxReflections
// of them. A reciprocal angle of 0° (division by zero) or a bound outside the
// 32-bit range (range check; beyond 64 bits, invalid operation) throws the
// RunTimeError of that fault.
//
// The list and the errors are those of CollectReflectionsLiteral, but each
// row of a plane only visits the inner indices that can reach the circle, rows
// that cannot are skipped in bulk (crystal/row_walk.hpp), and the amplitudes
// are computed together once the positions are known. The time grows with the
// reflections stored, not with the bounds.
void CollectReflections(const EnumerationSettings& settings, const ReciprocalParameters& reciprocal,
                        const PanelLayout& layout, const AtomSites& sites, ReflectionList& list);

// The literal enumeration: every index pair within the bounds, in order, with
// the amplitude of each point stored as soon as it is found, which
// CollectReflections must equal bit for bit; the tests may pass a cheaper amplitude.
void CollectReflectionsLiteral(const EnumerationSettings& settings, const ReciprocalParameters& reciprocal,
                               const PanelLayout& layout, const AtomSites& sites, ReflectionList& list,
                               AmplitudeFunction amplitude = StructureAmplitudeLiteral);

// The steps the literal enumeration takes at most: (2·N_o + 1)(2·N_i + 1)
// index pairs per plane with its rounded bounds, or 2·N_o + 1 rows where the
// inner loop is empty; infinite where a bound cannot be formed (the
// enumeration would raise its error instead).
double LiteralPairCount(float sMax, const ReciprocalParameters& reciprocal);

}  // namespace beugungsbilder
