#pragma once
// The two one-column grids of the cell box, each with its row captions on a
// panel to its left. A screen reader hears every cell by its row caption as
// well as its value, and each caption stands level with its row, whatever
// the font makes of the caption's height.

#include <QString>
#include <QTableWidgetItem>

#include <array>

class QFrame;
class QTableWidget;
class QWidget;

namespace beugungsbilder {

constexpr int kGridRows = 6;

struct RowCaption {
    const char* name;  // the caption label's object name
    const char* text;
    int left;  // in the caption panel
};
using RowCaptions = std::array<RowCaption, kGridRows>;

// A cell whose accessible name is its row caption followed by its value, so
// that α and β can be told apart by ear.
class CaptionedCell : public QTableWidgetItem {
public:
    explicit CaptionedCell(QString caption) : caption_(std::move(caption)) {}
    QVariant data(int role) const override;
    QTableWidgetItem* clone() const override { return new CaptionedCell(*this); }
    const QString& caption() const { return caption_; }

private:
    QString caption_;
};

// A grid of `columns` columns of which only column 0 ever shows, its rows
// and that column 22 and 60 pixels between the grid lines. Tab leaves it; the
// arrow keys move between its cells. Row 0 is current from the start, so the
// first key typed after Tab lands there. The caller places it.
QTableWidget* CaptionedGrid(QWidget* parent, int columns, const RowCaptions& captions);

// The grid's row captions on `panel`, each caption's middle level with its
// row's middle. The grid and the panel must already be in their places.
void AddRowCaptions(QFrame* panel, const QTableWidget* grid, const RowCaptions& captions);

}  // namespace beugungsbilder
