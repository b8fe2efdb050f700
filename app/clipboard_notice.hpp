#pragma once
// "Bilder in der Zwischenablage!": the yellow notice that a run has put its
// picture on the clipboard. Screen readers hear it as a notification each
// time a run publishes a picture, also when it is already showing.

#include <QLabel>

namespace beugungsbilder {

class ClipboardNotice : public QLabel {
    Q_OBJECT
public:
    explicit ClipboardNotice(QWidget* parent);

    // Shows the notice and tells assistive technology about it.
    void announce();
};

}  // namespace beugungsbilder
