/*
 * Gives radio buttons their own accessibility interface through the shared factory. The name falls
 * back to the caption without mnemonic marks, and the state reports checkable, checked and
 * pressed. A toggle or press action clicks the item like a user would. The label relations are
 * stripped of the parent group box, so the box is announced only as the item's group.
 */
#include "app/radio_item_access.hpp"

#include "app/accessible_factory.hpp"

#include <QGroupBox>
#include <QRadioButton>

namespace beugungsbilder {

namespace {

// The caption without its mnemonic marks: "&&" stands for "&".
QString WithoutMnemonic(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A single "&" is dropped and the character after it is kept, and a trailing "&" is
        // dropped. For example, "&&Bar" gives "&Bar" and "&Wellenlänge" gives "Wellenlänge".
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        else if (caption[i] == QLatin1Char('&'))
            continue;
        plain += caption[i];
    }
    return plain;
}

}  // namespace

RadioItemAccessible::RadioItemAccessible(QRadioButton* item) : QAccessibleWidget(item, QAccessible::RadioButton) {}

QRadioButton* RadioItemAccessible::item() const { return static_cast<QRadioButton*>(widget()); }

QString RadioItemAccessible::text(QAccessible::Text t) const
{
    // An accessible name set on the widget wins; only without one is the caption used.
    if (t == QAccessible::Name && item()->accessibleName().isEmpty())
        return WithoutMnemonic(item()->text());
    return QAccessibleWidget::text(t);
}

QAccessible::State RadioItemAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = item()->isChecked();
    s.pressed = item()->isDown();
    return s;
}

QStringList RadioItemAccessible::actionNames() const
{
    QStringList names;
    // A disabled item offers no toggle, only the base actions.
    if (item()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void RadioItemAccessible::doAction(const QString& actionName)
{
    if (actionName == toggleAction() || actionName == pressAction()) {
        if (item()->isEnabled())
            item()->animateClick();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> RadioItemAccessible::relations(
    QAccessible::Relation match) const
{
    auto all = QAccessibleWidget::relations(match);
    const auto* box = qobject_cast<const QGroupBox*>(item()->parentWidget());
    // Only label relations that point at the parent group box are removed. When the parent is no
    // group box, box is null and every relation stays.
    all.removeIf([box](const QPair<QAccessibleInterface*, QAccessible::Relation>& relation) {
        return box && relation.second.testFlag(QAccessible::Label) && relation.first && relation.first->object() == box;
    });
    return all;
}

void InstallRadioItemAccess() { InstallAccessibleFactory<QRadioButton, RadioItemAccessible>(); }

}  // namespace beugungsbilder
