#pragma once
// A pick-only drop-down list as a screen reader should meet it: named by its
// caption (Qt on Linux names a combo box by its current entry), each entry
// heard by its accessible text (Qt::AccessibleTextRole, when an entry has
// one), and a change by the arrow keys on the closed box said at once.

#include <QComboBox>

namespace beugungsbilder {

class SpokenComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit SpokenComboBox(QWidget* parent = nullptr);

    // What a screen reader says for entry `index`.
    QString spokenItem(int index) const;

private:
    void currentEntryChanged(int index);
};

}  // namespace beugungsbilder
