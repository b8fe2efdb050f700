#include "app/spoken_combo.hpp"

#include "app/accessible_factory.hpp"
#include "app/announce.hpp"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include <algorithm>

namespace beugungsbilder {

namespace {

// A combo box whose one child is its list, as Qt's own, but with the
// widget's accessible name and the current entry's spoken text as its value.
// Screen readers on Linux read a closed box's entry as its text (through
// the text interface, read-only here) or from its list's selection, which Qt
// 6.4 does not offer; so the entry is offered as text.
class SpokenComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SpokenComboAccessible(SpokenComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface: the current entry's spoken text, no caret,
    // no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return entry().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(entry().size()); }
    // The spoken entry is not the shown one, character for character: its
    // characters share the box's width, so that a screen reader's review
    // of the window finds the entry where the box is.
    QRect characterRect(int offset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset >= count)
            return {};
        const QRect box = combo()->rect();
        const int left = box.width() * offset / count;
        const int right = box.width() * (offset + 1) / count;
        const QRect character(left, box.top(), std::max(1, right - left), box.height());
        return QRect(combo()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run over the whole entry: a screen reader that reads run by run
    // would lose characters at empty runs.
    QString attributes(int offset, int* start, int* end) const override
    {
        const int count = characterCount();
        *start = offset < 0 || offset > count ? offset : 0;
        *end = offset < 0 || offset > count ? offset : count;
        return {};
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == combo()->view() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return entry();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    SpokenComboBox* combo() const { return static_cast<SpokenComboBox*>(widget()); }
    QString entry() const { return combo()->spokenItem(combo()->currentIndex()); }
};

}  // namespace

SpokenComboBox::SpokenComboBox(QWidget* parent) : QComboBox(parent)
{
    InstallAccessibleFactory<SpokenComboBox, SpokenComboAccessible>();
    connect(this, &QComboBox::currentIndexChanged, this, &SpokenComboBox::currentEntryChanged);
}

QString SpokenComboBox::spokenItem(int index) const
{
    const QString spoken = itemData(index, Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? itemText(index) : spoken;
}

void SpokenComboBox::currentEntryChanged(int index)
{
    // Qt tells of the change only through the list's selection, which Qt
    // 6.4 does not offer to screen readers; in the open list the reader
    // follows the highlighted entry itself.
    if (hasFocus() && !view()->isVisible())
        Announce(this, spokenItem(index));
}

}  // namespace beugungsbilder
