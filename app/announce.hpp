#pragma once
// Has a screen reader say a short text now, for a change that happens where
// the focus does not move: a number stepped from its edit, cells a run forced.

#include <QWidget>

namespace beugungsbilder {

// Qt 6.4 has no announcement of its own, and the description and name
// changes it reports carry no text that a screen reader would speak. A
// notification that shows is spoken in full, so the window keeps an empty,
// zero-sized notification that "shows" again with each text.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);
    void say(const QString& text);
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Says `text` through the announcer of the window that holds `widget`, made
// on first use; without assistive technology nobody hears it.
void Announce(QWidget* widget, const QString& text);

}  // namespace beugungsbilder
