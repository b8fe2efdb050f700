#pragma once
// The program's message boxes: titled with its name, their whole text copied
// by Ctrl+C, and long unbroken runs such as file names wrapped so that
// nothing runs off the box's right edge.

#include <QMessageBox>

namespace beugungsbilder {

class ProgramMessageBox : public QMessageBox {
public:
    ProgramMessageBox(Icon icon, const QString& text, StandardButtons buttons = NoButton, QWidget* parent = nullptr);

    // The text as given, without the invisible break points the box adds.
    const QString& plainText() const { return plainText_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString plainText_;
};

// `text` with an invisible break point (U+200B) between the characters of
// each run without blanks that is wider than `maxWidth` in `metrics`, so that
// a label's word wrap can break it anywhere.
QString WithBreakPoints(const QString& text, const QFontMetrics& metrics, int maxWidth);

// What follows the closing of any of the program's dialogs and boxes:
// - `window` takes the keyboard back: some window managers leave the focus
//   with the dialog that just vanished, and the window would stay deaf to
//   keys until clicked;
// - the pixmaps of the dialog's icons leave Qt's pixmap cache. Each dialog
//   makes its icons anew, the cache keeps their pixmaps under the icons' own
//   keys, which no later dialog asks for, and lets go only at its 10 MB limit:
//   without this the program grows by some 25 kB with every save.
void DialogClosed(QWidget* window);

}  // namespace beugungsbilder
