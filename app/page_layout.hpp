#pragma once
// Printed pages: the paper formats offered, and where a class set's lines and
// pictures go on a page. Lengths are in points (1/72 inch) from the page's
// top-left corner; the pictures keep their own proportions.

#include <QPageSize>
#include <QRectF>
#include <QSizeF>

#include <array>

namespace beugungsbilder {

enum class PaperFormat { A4, Letter };

struct PaperType {
    PaperFormat format;
    const char* name;  // as "Papierformat" offers it
    QPageSize::PageSizeId pageSize;
};

// In the order the dialog offers them; the first is the default.
inline constexpr std::array<PaperType, 2> kPaperTypes = {{
    {PaperFormat::A4, "A4", QPageSize::A4},
    {PaperFormat::Letter, "Letter", QPageSize::Letter},
}};

const PaperType& PaperTypeOf(PaperFormat format);

// Portrait, the same on both formats.
inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;
inline constexpr double kPageMargin = 20 * kPointsPerMillimetre;
// The band above a picture for the name line or the caption.
inline constexpr double kHeadingBand = 8 * kPointsPerMillimetre;
inline constexpr int kHeadingPoints = 12;
inline constexpr int kFooterPoints = 9;

struct ExercisePage {
    QRectF heading;  // "Name: …   Blatt N von M"
    QRectF picture;  // at the full width of the text; below it the page is free
};

// A solution page holds two pictures, one in each half of the text area.
struct SolutionPage {
    std::array<QRectF, 2> caption;  // "Blatt N – Struktur Nr. K"
    std::array<QRectF, 2> picture;
};

// The pages for a picture of `pictureSize` pixels on a page of `page` points.
ExercisePage LayOutExercisePage(QSizeF page, QSizeF pictureSize);
SolutionPage LayOutSolutionPage(QSizeF page, QSizeF pictureSize);
// The page number's line, in the bottom margin.
QRectF FooterOf(QSizeF page);
// One picture alone, as large as the margins allow and centred on the page.
QRectF CentredPicture(QSizeF page, QSizeF pictureSize);

}  // namespace beugungsbilder
