#include "app/captioned_grid.hpp"

#include "app/announce.hpp"
#include "app/spoken_forms.hpp"

#include <QAccessible>
#include <QFrame>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace beugungsbilder {

namespace {

// Cell sizes between the grid lines; Qt counts the line into the row and
// the column.
constexpr int kColumnWidth = 60;
constexpr int kRowHeight = 22;
constexpr int kGridLine = 1;

// The editor that opens in a cell is named by the cell's caption, so the
// screen reader still says which value is being typed. Tab and Shift+Tab in
// it keep the text and leave the grid, as they do from the grid itself;
// Qt's editors would move on to the next cell instead.
class CaptionedEditorDelegate : public QStyledItemDelegate {
public:
    explicit CaptionedEditorDelegate(QAbstractItemView* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                QKeyEvent handedOn(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(grid_, &handedOn);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* table = qobject_cast<QTableWidget*>(grid_);
        const auto* cell = table ? dynamic_cast<const CaptionedCell*>(table->item(index.row(), index.column())) : nullptr;
        if (editor && cell)
            editor->setAccessibleName(cell->spokenQuantity());
        return editor;
    }

private:
    QAbstractItemView* grid_;
};

// Qt tells a screen reader which cell is current only when the current cell
// changes; entering the grid names the grid alone. So the grid names its
// current cell as well once it has the focus, after Qt's own notice.
class CellFocusGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    // An arrow key at the grid's edge moves nowhere and Qt says nothing; the
    // current cell is said again, so that the edge is heard as well.
    void keyPressEvent(QKeyEvent* event) override
    {
        const QModelIndex before = currentIndex();
        QTableWidget::keyPressEvent(event);
        static constexpr int kMoves[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,   Qt::Key_Right,
                                         Qt::Key_Home, Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
        const bool move = std::find(std::begin(kMoves), std::end(kMoves), event->key()) != std::end(kMoves);
        if (move && before.isValid() && currentIndex() == before && state() != QAbstractItemView::EditingState)
            Announce(this, before.data(Qt::AccessibleTextRole).toString());
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QTableWidget::focusInEvent(event);
        QTimer::singleShot(0, this, [grid = QPointer<CellFocusGrid>(this)] {
            if (grid && grid->hasFocus() && QAccessible::isActive() && grid->currentIndex().isValid()) {
                const QModelIndex current = grid->currentIndex();
                QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid.data());
                QAccessibleInterface* cell =
                    table && table->tableInterface() ? table->tableInterface()->cellAt(current.row(), current.column())
                                                     : nullptr;
                if (cell) {
                    QAccessibleEvent focus(cell, QAccessible::Focus);
                    QAccessible::updateAccessibility(&focus);
                }
            }
        });
    }
};

}  // namespace

QString CaptionedCell::spoken() const
{
    return QString::fromStdString(SpokenValue(caption_.spoken, text().toStdString(), caption_.unit));
}

QString CaptionedCell::spokenQuantity() const
{
    return QString::fromStdString(SpokenQuantity(caption_.spoken, caption_.unit));
}

QVariant CaptionedCell::data(int role) const
{
    if (role == Qt::AccessibleTextRole)
        return spoken();
    return QTableWidgetItem::data(role);
}

QTableWidget* CaptionedGrid(QWidget* parent, const RowCaptions& captions)
{
    auto* grid = new CellFocusGrid(kGridRows, 1, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setShowGrid(true);
    // A sunken border two pixels wide in every style, so that the six rows
    // and the column fill the grid to its frame.
    grid->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    grid->setLineWidth(2);
    grid->setTabKeyNavigation(false);
    grid->setItemDelegate(new CaptionedEditorDelegate(grid));
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->setColumnWidth(0, kColumnWidth + kGridLine);
    QStringList rowHeaders;
    for (int row = 0; row < kGridRows; ++row) {
        grid->setRowHeight(row, kRowHeight + kGridLine);
        grid->setItem(row, 0, new CaptionedCell(captions[row]));
        rowHeaders += QString::fromUtf8(captions[row].spoken);
    }
    // The headers stay hidden; screen readers name a row by its caption, and
    // the one column has no caption (Qt would number it "1").
    grid->setVerticalHeaderLabels(rowHeaders);
    grid->setHorizontalHeaderLabels({QString()});
    grid->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    return grid;
}

void AddRowCaptions(QWidget* panel, const QTableWidget* grid, const RowCaptions& captions)
{
    for (int row = 0; row < kGridRows; ++row) {
        auto* label = new QLabel(QString::fromUtf8(captions[row].text), panel);
        label->setObjectName(QString::fromLatin1(captions[row].name));
        label->adjustSize();
        // The row's middle, from the grid's frame to the panel.
        const int middleInGrid = grid->frameWidth() + grid->rowViewportPosition(row) + kRowHeight / 2;
        const int middle = grid->y() + middleInGrid - panel->y();
        label->move(captions[row].left, middle - label->height() / 2);
    }
}

}  // namespace beugungsbilder
