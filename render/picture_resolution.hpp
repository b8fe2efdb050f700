#pragma once
// The resolution the picture is drawn for: its point sizes become pixels at
// 96 dots per inch, and the files it is saved to give a picture pixel the
// size of one such dot.

namespace beugungsbilder {

inline constexpr int kPictureDotsPerInch = 96;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kMillimetresPerInch = 25.4;
// 3780, as an image's resolution is stored.
inline constexpr int kPictureDotsPerMeter = static_cast<int>(kPictureDotsPerInch * 1000 / kMillimetresPerInch + 0.5);

}  // namespace beugungsbilder
