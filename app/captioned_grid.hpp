#pragma once
// The two one-column grids of the cell box, each with its row captions on a
// panel to its left. A screen reader hears every cell by its row caption as
// well as its value, and each caption stands level with its row, whatever
// the font makes of the caption's height.

#include "crystal/lattice.hpp"

#include <QString>
#include <QTableWidgetItem>

#include <array>

class QTableWidget;
class QWidget;

namespace beugungsbilder {

constexpr int kGridRows = kCellCount;

struct RowCaption {
    const char* name;  // the caption label's object name
    const char* text;
    int left;            // in the caption panel
    const char* spoken;  // the caption as a German voice should say it ("Beta")
    const char* unit;    // said after the value ("Grad"), or empty
};
using RowCaptions = std::array<RowCaption, kGridRows>;

// A cell whose accessible name is its row caption, its value with a decimal
// comma and the value's unit ("Beta 110,0 Grad"), so that α and β can be
// told apart by ear and a German voice reads the number as one.
class CaptionedCell : public QTableWidgetItem {
public:
    explicit CaptionedCell(const RowCaption& caption) : caption_(caption) {}
    QVariant data(int role) const override;
    QTableWidgetItem* clone() const override { return new CaptionedCell(*this); }
    QString caption() const { return QString::fromUtf8(caption_.text); }
    // What the cell holds, as said for the editor in which it is typed.
    QString spokenQuantity() const;
    // The name that a screen reader says for the cell.
    QString spoken() const;

private:
    RowCaption caption_;
};

// A one-column grid, its rows and column 22 and 60 pixels between the grid
// lines. Tab leaves it; the arrow keys move between its cells. Row 0 is
// current from the start, so the first key typed after Tab lands there, and
// a screen reader hears the current cell on entering the grid as on every
// move. The caller places it.
QTableWidget* CaptionedGrid(QWidget* parent, const RowCaptions& captions);

// The grid's row captions on `panel`, each caption's middle level with its
// row's middle. The grid and the panel must already be in their places.
void AddRowCaptions(QWidget* panel, const QTableWidget* grid, const RowCaptions& captions);

}  // namespace beugungsbilder
