#pragma once
// A spinner bound to a line edit: two arrow buttons that step a whole number
// in the edit, while the edit itself keeps any text the user types (the run
// reads that text, not the spinner). It is one Tab stop of its own, where
// the Up and Down keys step it; its arrows never take the focus, so a click
// on them leaves the focus where it was and the keys go on stepping.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace beugungsbilder {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent);

    // One step up (+1) or down (-1); clamps at the ends without wrapping and
    // writes the new position into the edit as plain digits.
    void step(int direction);

    int position() const { return position_; }
    // The number the spinner stands at as the user sees it: the edit's
    // number when it holds one within range (the next step starts there),
    // its last position otherwise.
    int shownNumber() const;
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static bool isStepKey(const QKeyEvent* event);
    void showFocus(bool focused);

    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_;
    int maximum_;
    int position_;
};

}  // namespace beugungsbilder
