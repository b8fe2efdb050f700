/*
 * Makes two arrow buttons step a whole number held in a line edit, and lets a screen reader read
 * and set that number. Arrow clicks, the spinner's own Up and Down keys, and the same keys caught
 * from the edit by an event filter all go through step(). step() starts from shownNumber(), clamps
 * to the range, writes the digits back into the edit and raises an accessible value change.
 * UpDownAccessible reads through shownNumber() and sets a value by calling step() repeatedly, so
 * every path shares position_ and the edit's text.
 */
#include "app/up_down.hpp"

#include "app/accessible_factory.hpp"
#include "app/announce.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace beugungsbilder {

namespace {

// A screen reader hears the spinner as a spin button with its number.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* spinner) : QAccessibleWidget(spinner, QAccessible::SpinBox) {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Handing out the value interface lets assistive software read and set the number; every
        // other interface type goes to the base class.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        // The spoken value comes from shownNumber(), so a number typed within range is heard, not
        // the last stepped position.
        if (t == QAccessible::Value)
            return QString::number(spinner()->shownNumber());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return spinner()->shownNumber(); }
    void setCurrentValue(const QVariant& value) override
    {
        // Moves one step at a time toward the target and stops once a step no longer changes the
        // position. With range 1..10 and target 15, it stops at 10, where step() returns without
        // moving.
        const int target = value.toInt();
        while (spinner()->position() != target) {
            const int before = spinner()->position();
            spinner()->step(target > before ? +1 : -1);
            if (spinner()->position() == before)
                break;
        }
    }
    QVariant maximumValue() const override { return spinner()->maximum(); }
    QVariant minimumValue() const override { return spinner()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDown* spinner() const { return static_cast<UpDown*>(widget()); }
};

}  // namespace

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), position_(minimum)
{
    InstallAccessibleFactory<UpDown, UpDownAccessible>();
    // Tab focus only: the arrows cover the whole control, and a click on them must not move the
    // focus.
    setFocusPolicy(Qt::TabFocus);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    // With auto-repeat, a held arrow emits clicked again and again, and each one is a single step.
    up_->setAutoRepeat(true);
    up_->setFocusPolicy(Qt::NoFocus);
    up_->setAccessibleName(QStringLiteral("Nummer erhöhen"));
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    down_->setFocusPolicy(Qt::NoFocus);
    down_->setAccessibleName(QStringLiteral("Nummer verringern"));
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    // Catches Up and Down in the edit, so the number steps while the user is still typing there.
    buddy_->installEventFilter(this);
}

void UpDown::step(int direction)
{
    // Like a classic up-down control, the step starts from the number in the
    // edit when it holds one within range, so typing 999 and stepping up gives 1000.
    position_ = shownNumber();
    // With range 1..1000, position 5 and the edit holding "abc" or "5000", shownNumber() gives 5,
    // so the next step up lands on 6.
    const int next = std::clamp(position_ + direction, minimum_, maximum_);
    // At an end nothing is written, so text the user typed stays in the edit and no change is
    // announced.
    if (next == position_)
        return;
    position_ = next;
    buddy_->setText(QString::number(position_));
    // Tells a screen reader that follows the spinner itself about the new number.
    QAccessibleValueChangeEvent changed(this, position_);
    QAccessible::updateAccessibility(&changed);
    // Stepped from the edit, the spinner's own change goes unheard: the
    // screen reader only follows the focused control.
    if (buddy_->hasFocus())
        Announce(this, QStringLiteral("Nummer %1").arg(position_));
}

int UpDown::shownNumber() const
{
    bool isNumber = false;
    // Base 10, so "0x10" or "010" is not read as another base; "12abc" fails and falls back to
    // position_.
    const int typed = buddy_->text().toInt(&isNumber, 10);
    return isNumber && typed >= minimum_ && typed <= maximum_ ? typed : position_;
}

bool UpDown::isStepKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isStepKey(key)) {
            step(key->key() == Qt::Key_Up ? +1 : -1);
            // Returning true keeps the key from the edit, so the cursor does not move as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    if (!isStepKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    step(event->key() == Qt::Key_Up ? +1 : -1);
    event->accept();
}

// The arrows fill the whole control, so the focus shows on them: both take
// the highlight colour while the spinner has the focus.
void UpDown::showFocus(bool focused)
{
    QPalette highlighted = palette();
    highlighted.setColor(QPalette::Button, highlighted.color(QPalette::Highlight));
    highlighted.setColor(QPalette::ButtonText, highlighted.color(QPalette::HighlightedText));
    for (QToolButton* arrow : {up_, down_})
        arrow->setPalette(focused ? highlighted : QPalette());
}

void UpDown::focusInEvent(QFocusEvent* event)
{
    showFocus(true);
    QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent* event)
{
    showFocus(false);
    QWidget::focusOutEvent(event);
}

void UpDown::resizeEvent(QResizeEvent*)
{
    // For an odd height such as 21, up gets 10 pixels and down gets 11, so together they fill the
    // control.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace beugungsbilder
