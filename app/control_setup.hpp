#pragma once
// How the window's standard controls behave under the keyboard where Qt's
// defaults differ from the desktop the program comes from.

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace beugungsbilder {

// A radio group is one Tab stop, and Tab lands on its ticked item; the arrow
// keys move between the items and tick the one they reach.
void TabToCheckedItem(QButtonGroup* items);

// The drop-down shows `lines` items of `itemHeight` pixels below the box and
// scrolls the rest with its own scroll bar, instead of a menu that may cover
// the whole screen.
void DropDownAsList(QComboBox* combo, int lines, int itemHeight);

// The edit's number is also given with a decimal comma as its accessible
// description, which a German voice reads as one number ("0,4", not "0.4"
// as "null vier"); a text without a decimal point is not described again.
// Renewed when the user has finished editing.
void DescribeNumberEdit(QLineEdit* edit);

}  // namespace beugungsbilder
