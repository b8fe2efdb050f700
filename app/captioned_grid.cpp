#include "app/captioned_grid.hpp"

#include <QFrame>
#include <QCoreApplication>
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
        if (editor)
            editor->setAccessibleName(index.data(Qt::AccessibleDescriptionRole).toString());
        return editor;
    }

private:
    QAbstractItemView* grid_;
};

}  // namespace

QVariant CaptionedCell::data(int role) const
{
    if (role == Qt::AccessibleTextRole) {
        const QString value = text();
        return value.isEmpty() ? caption_ : caption_ + QLatin1Char(' ') + value;
    }
    if (role == Qt::AccessibleDescriptionRole)
        return caption_;
    return QTableWidgetItem::data(role);
}

QTableWidget* CaptionedGrid(QWidget* parent, int columns, const RowCaptions& captions)
{
    auto* grid = new QTableWidget(kGridRows, columns, parent);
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
    // Columns beyond the first lie outside the grid's width: hidden, so that
    // neither a click on the frame's edge nor a key can scroll column 0 away.
    for (int column = 1; column < columns; ++column)
        grid->setColumnHidden(column, true);
    for (int row = 0; row < kGridRows; ++row) {
        grid->setRowHeight(row, kRowHeight + kGridLine);
        for (int column = 0; column < columns; ++column)
            grid->setItem(row, column, new CaptionedCell(QString::fromUtf8(captions[row].text)));
    }
    grid->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    return grid;
}

void AddRowCaptions(QFrame* panel, const QTableWidget* grid, const RowCaptions& captions)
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
