#pragma once
// The German save dialog for the shown picture and the whole "Bild speichern
// unter …" step: ask for a name, write the file, report a failure.

#include "app/message_sink.hpp"
#include "app/picture_saving.hpp"

#include <QFileDialog>

namespace beugungsbilder {

// Qt's own dialog rather than the desktop's, so that it speaks German and
// behaves the same everywhere. Accepting resolves the typed name to its file
// and type, and asks before an existing file is replaced.
class PictureSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    PictureSaveDialog(QWidget* parent, const QString& folder, const QString& baseName);

    // Valid once the dialog was accepted.
    const SaveTarget& target() const { return target_; }

    void accept() override;

private:
    PictureFormat filterFormat() const;
    void followFilter(const QString& filter);
    bool confirmReplace(const QString& path);
    void refuseNameless(const SaveTarget& target);

    SaveTarget target_{QString(), PictureFormat::Png};
};

// Qt's file dialog in German whatever translations are installed: every save
// dialog of the program carries these labels.
void SetGermanSaveLabels(QFileDialog& dialog);

// Whether the file name is a bare ".png", ".pdf" or ".svg" (in any case):
// the dialog refuses it.
bool IsOnlyAnExtension(const QString& path);

// Asks for the file with the dialog, opened in `folder`, and saves the
// picture there; `folder` then remembers where the file went. A failure shows
// its message through the sink and changes nothing else.
void SavePictureAs(QWidget* parent, const PublishedPicture& picture, QString& folder, MessageSink& sink);

}  // namespace beugungsbilder
