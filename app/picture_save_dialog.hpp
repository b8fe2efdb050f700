#pragma once
// The German save dialog of the shown picture and of a class set, and the
// whole "Bild speichern unter …" step: ask for a name, write the file, report
// a failure.

#include "app/message_sink.hpp"
#include "app/picture_saving.hpp"

#include <QFileDialog>

#include <array>
#include <optional>
#include <span>

namespace beugungsbilder {

// What one of the program's save dialogs asks for: its title, its object
// name and the file types it offers, the first one proposed.
struct SaveDialogKind {
    const char* title;
    const char* objectName;
    std::span<const PictureFileType> types;
};

inline constexpr SaveDialogKind kPictureSaveDialog{"Bild speichern unter", "PictureSaveDialog", kPictureFileTypes};
inline constexpr std::array<PictureFileType, 1> kClassSetFileTypes = {kPdfFileType};
inline constexpr SaveDialogKind kClassSetSaveDialog{"Klassensatz speichern unter", "KlassensatzSpeichern",
                                                    kClassSetFileTypes};

// Qt's own dialog rather than the desktop's, so that it speaks German and
// behaves the same everywhere. Accepting resolves the typed name to its file
// and type, refuses a name that is nothing but an extension, and asks before
// an existing file is replaced.
class PictureSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    PictureSaveDialog(QWidget* parent, const QString& folder, const QString& baseName,
                      const SaveDialogKind& kind = kPictureSaveDialog);

    // Valid once the dialog was accepted.
    const SaveTarget& target() const { return target_; }

    void accept() override;

private:
    PictureFormat filterFormat() const;
    void followFilter(const QString& filter);
    bool confirmReplace(const QString& path);
    void refuseNameless(const SaveTarget& target);

    std::span<const PictureFileType> types_;
    SaveTarget target_{QString(), PictureFormat::Png};
};

// Qt's file dialog in German whatever translations are installed: every save
// dialog of the program carries these labels.
void SetGermanSaveLabels(QFileDialog& dialog);

// Whether the file name is a bare ".png", ".pdf" or ".svg" (in any case):
// the dialog refuses it.
bool IsOnlyAnExtension(const QString& path);

// Asks for the file with the dialog of that kind, opened in `folder` (the
// home folder where that is gone), proposing `baseName`; `folder` then
// remembers where the file goes. No value when the user cancelled.
std::optional<SaveTarget> AskForSaveTarget(QWidget* parent, const SaveDialogKind& kind, QString& folder,
                                           const QString& baseName);

// Asks for the file with the picture's dialog and saves the picture there.
// A failure shows its message through the sink and changes nothing else.
void SavePictureAs(QWidget* parent, const PublishedPicture& picture, QString& folder, MessageSink& sink);

}  // namespace beugungsbilder
