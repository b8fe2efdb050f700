#pragma once
// What the program sets up around its window: Qt's own texts in German, the
// signals it handles itself and the program's icon.

#include <QIcon>

namespace beugungsbilder {

// Loads Qt's German translations (Undo, Cut, Copy, Paste in an edit's context
// menu, the keys of message boxes) whatever the user's locale says. Returns
// whether they were found; without them Qt's texts stay English.
bool InstallGermanQtTexts();

// A write beyond the file-size limit (ulimit -f) fails with EFBIG and is
// reported like any other failed save, instead of the system ending the
// program with SIGXFSZ.
void IgnoreFileSizeSignal();

// The installed icon from the icon theme, or the copy compiled into the
// program when none is installed.
QIcon ProgramIcon();

}  // namespace beugungsbilder
