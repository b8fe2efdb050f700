#include "app/control_setup.hpp"

#include "app/spoken_forms.hpp"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QStyledItemDelegate>

namespace beugungsbilder {

namespace {

void GiveTabToCheckedItem(QButtonGroup* items)
{
    for (QAbstractButton* item : items->buttons())
        item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Styles such as Fusion open a combo box as a menu placed over the box, as
// tall as the items need, and ignore the number of visible lines.
class ListPopupStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

// Only a text that a German voice would misread is described: one that it
// reads right would be heard twice.
void DescribeNumber(QLineEdit* edit)
{
    const QString spoken = QString::fromStdString(SpokenNumber(edit->text().toStdString()));
    edit->setAccessibleDescription(spoken == edit->text().trimmed() ? QString() : spoken);
}

}  // namespace

void DescribeNumberEdit(QLineEdit* edit)
{
    DescribeNumber(edit);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { DescribeNumber(edit); });
}

void TabToCheckedItem(QButtonGroup* items)
{
    // Qt itself moves the Tab stop to the ticked item only once an item of
    // the group has had the focus; until then every item is a stop.
    GiveTabToCheckedItem(items);
    QObject::connect(items, &QButtonGroup::buttonToggled, items, [items] { GiveTabToCheckedItem(items); });
}

void DropDownAsList(QComboBox* combo, int lines, int itemHeight)
{
    auto* style = new ListPopupStyle();
    style->setParent(combo);
    combo->setStyle(style);
    combo->setMaxVisibleItems(lines);
    auto* view = new QListView(combo);
    view->setUniformItemSizes(true);
    combo->setView(view);
    combo->setItemDelegate(new FixedHeightDelegate(itemHeight, combo));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace beugungsbilder
