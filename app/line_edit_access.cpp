/*
 * Gives Qt line edits their own accessible interface and holds back misleading reports around
 * focus changes. LineEditAccessible answers the text and editable-text interfaces from the wrapped
 * edit, hides the words of non-normal echo modes and refuses edits when the edit is read-only.
 * FocusFirst, HoldingHandler and StopHolding share two globals. On a line edit's focus change the
 * filter installs HoldingHandler, which drops caret and selection reports from line edits. The
 * earlier handler comes back at the first other report or on the next event-loop turn.
 * InstallLineEditAccess registers the factory and installs the filter once on the application.
 */
#include "app/line_edit_access.hpp"

#include "app/accessible_factory.hpp"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace beugungsbilder {

namespace {

// While an edit gains or loses the focus, Qt reports the edit's caret and
// selection before the focus itself, and a screen reader then takes the
// edit as focused without naming it, or hears the selection dropped on
// leaving as "Text ist nicht mehr ausgewählt". Those reports are left out
// until the focus has been reported; the screen reader reads the caret and
// the selection afresh with the focus. Any other report ends the wait and
// goes through, as does the next turn of the event loop.
QAccessible::UpdateHandler passOn = nullptr;
// True exactly while HoldingHandler is installed; passOn holds the handler it replaced.
bool holding = false;

void StopHolding()
{
    // Both the timer and HoldingHandler can end the wait; the flag makes only the first one
    // restore the handler.
    if (holding) {
        holding = false;
        QAccessible::installUpdateHandler(passOn);
    }
}

void HoldingHandler(QAccessibleEvent* event)
{
    const bool caretOrSelection =
        event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged;
    // Caret and selection reports from widgets other than line edits still pass, and so do they
    // end the wait.
    if (caretOrSelection && qobject_cast<QLineEdit*>(event->object()))
        return;
    // Restored first, so the forwarded report reaches the earlier handler rather than coming back
    // into this one.
    StopHolding();
    QAccessible::updateAccessibility(event);
}

class FocusFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool focusChange = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
        // An active wait is not restarted, and nothing is held when no assistive client is
        // listening or the widget is not a line edit.
        if (!focusChange || holding || !QAccessible::isActive() || !qobject_cast<QLineEdit*>(watched))
            return false;
        // A popup takes and gives back the focus without the edit changing.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        holding = true;
        // The flag is set before the swap, so StopHolding can only restore a handler that has been
        // saved.
        passOn = QAccessible::installUpdateHandler(HoldingHandler);
        // A zero timeout ends the wait on the next turn of the event loop even if no other report
        // arrives.
        QTimer::singleShot(0, &StopHolding);
        // The focus event itself is never consumed; only the accessibility reports around it are
        // held.
        return false;
    }
};

}  // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::edit() const { return static_cast<QLineEdit*>(widget()); }

// A password's words and lines are not told; -2 stands for the caret.
QString LineEditAccessible::toldText(int offset, int* startOffset, int* endOffset,
                                     const std::function<QString(int)>& read) const
{
    // Covers password, no-echo and password-while-editing modes; offsets of -1 tell the client
    // there is no such text.
    if (edit()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The base boundary search gets a real position, so -2 becomes the caret position first.
    return read(offset == -2 ? cursorPosition() : offset);
}

QString LineEditAccessible::readableText() const
{
    // Empty for any non-normal echo mode, so range reads and character rectangles reveal nothing
    // of a password.
    return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    QString result;
    // A password is given as one star per character, while no-echo gives nothing and falls back to
    // the widget's own text.
    if (t == QAccessible::Value) {
        if (edit()->echoMode() == QLineEdit::Normal)
            result = edit()->text();
        else if (edit()->echoMode() != QLineEdit::NoEcho)
            result = QString(edit()->text().size(), QLatin1Char('*'));
    }
    if (result.isEmpty())
        result = QAccessibleWidget::text(t);
    // With no description of its own, the placeholder text describes the edit.
    if (result.isEmpty() && t == QAccessible::Description)
        result = edit()->placeholderText();
    return result;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!edit()->isReadOnly())
        edit()->setText(text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (edit()->isReadOnly())
        s.readOnly = true;
    else
        s.editable = true;
    if (edit()->echoMode() != QLineEdit::Normal)
        s.passwordEdit = true;
    s.selectableText = true;
    return s;
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so any other index, or no selection, gives the range
    // 0 to 0.
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(edit()->selectedText().size());
}

int LineEditAccessible::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

void LineEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length, so offsets 2 to 5 select 3 characters.
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const { return edit()->cursorPosition(); }

void LineEditAccessible::setCursorPosition(int position) { edit()->setCursorPosition(position); }

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    return readableText().mid(startOffset, endOffset - startOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    return toldText(offset, startOffset, endOffset, [&](int at) {
        return QAccessibleTextInterface::textBeforeOffset(at, boundaryType, startOffset, endOffset);
    });
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    return toldText(offset, startOffset, endOffset, [&](int at) {
        return QAccessibleTextInterface::textAfterOffset(at, boundaryType, startOffset, endOffset);
    });
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return toldText(offset, startOffset, endOffset, [&](int at) {
        return QAccessibleTextInterface::textAtOffset(at, boundaryType, startOffset, endOffset);
    });
}

// Counts the real text even for a password, matching the number of stars the value shows.
int LineEditAccessible::characterCount() const { return static_cast<int>(edit()->text().size()); }

// Measured from the caret, whose rectangle the edit reports with its text
// scrolled as shown; the caret stands in the middle of that rectangle.
QRect LineEditAccessible::characterRect(int offset) const
{
    const QString shown = readableText();
    // An offset of the text's length has no character, and a hidden password leaves no text to
    // measure.
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(edit()->font());
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretX = caret.left() + caret.width() / 2;
    // The offset's position relative to the caret: with the caret at 3 and offset 5, it lies the
    // width of the first 5 characters minus that of the first 3 to the right of the caret's
    // middle.
    const int left = caretX + metrics.horizontalAdvance(shown.left(offset)) -
                     metrics.horizontalAdvance(shown.left(edit()->cursorPosition()));
    const QRect character(left, caret.top(), std::max(1, metrics.horizontalAdvance(shown.at(offset))),
                          caret.height());
    return QRect(edit()->mapToGlobal(character.topLeft()), character.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving to the end first and then to the start lets the edit scroll both ends into view,
    // leaving the caret at startIndex.
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

// One run without attributes from the first to the last character.
QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int count = characterCount();
    // The offset equal to the count, just after the last character, is still accepted.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = offset;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    if (!edit()->isReadOnly())
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
}

void LineEditAccessible::insertText(int offset, const QString& text)
{
    if (!edit()->isReadOnly()) {
        edit()->setText(edit()->text().insert(offset, text));
        // The caret ends after the inserted text: inserting "ab" at offset 2 leaves it at 4.
        edit()->setCursorPosition(offset + static_cast<int>(text.size()));
    }
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (!edit()->isReadOnly())
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
}

void InstallLineEditAccess()
{
    InstallAccessibleFactory<QLineEdit, LineEditAccessible>();
    // The filter belongs to the application, so it is created only once per application object,
    // and only when one exists.
    static QPointer<FocusFirst> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new FocusFirst(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

}  // namespace beugungsbilder
