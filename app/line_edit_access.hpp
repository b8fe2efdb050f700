#pragma once
// Every single-line edit of the program as a screen reader should meet it.
// Qt 6.4 gets two things wrong for edits, and Orca loses words over them:
//
// - Qt reports the text's attribute runs as empty ranges, and Orca, which
//   reads a line run by run, drops the last character: "0.4" is said as
//   "0." and "1" not at all. The edits' own interface reports one run over
//   the whole text instead.
// - Qt tells of the caret and the selection before it tells that the edit
//   has the focus, so Orca takes the edit as focused without naming it: an
//   empty edit is silent when Tab reaches it, and a filled one is heard as
//   "Text ist nicht mehr ausgewählt" when Tab leaves it. Those reports of
//   an edit gaining or losing the focus are left out; the screen reader
//   reads the caret and the selection with the focus.

#include <QAccessibleWidget>

#include <functional>

class QLineEdit;

namespace beugungsbilder {

// The accessible interface of a QLineEdit (and of every class derived from
// it, such as the editor that opens in a grid cell).
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* edit() const;
    // The text around `offset` as `read` gives it, unless the edit hides its text.
    QString toldText(int offset, int* startOffset, int* endOffset, const std::function<QString(int)>& read) const;
    // The text as a screen reader may read it: none of a password's.
    QString readableText() const;
};

// Installs the interface and the focus order for every line edit of the
// application, once; without assistive technology neither does anything.
void InstallLineEditAccess();

}  // namespace beugungsbilder
