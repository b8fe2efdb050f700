#pragma once
// A radio item as a screen reader should meet it inside its group box. Qt
// labels every item by the box around it as well as making the box the
// item's parent; Orca says the box's caption for each and so says it twice
// on reaching a group ("Wellenlänge Panel. Wellenlänge. …"). The items' own
// interface leaves that label out: the box is still heard once, as the
// group the item stands in.

#include <QAccessibleWidget>

class QRadioButton;

namespace beugungsbilder {

class RadioItemAccessible : public QAccessibleWidget {
public:
    explicit RadioItemAccessible(QRadioButton* item);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;

private:
    QRadioButton* item() const;
};

// Installs the interface for every radio item of the application, once.
void InstallRadioItemAccess();

}  // namespace beugungsbilder
