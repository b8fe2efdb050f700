/*
 * Runs the save dialogs of the picture and of a class set. AskForSaveTarget opens a
 * PictureSaveDialog in a remembered folder. On acceptance the dialog resolves the typed name with
 * ResolveSaveTarget into a path and a format, refuses a bare extension and asks before replacing a
 * file. followFilter keeps a typed extension in step with the chosen type. SavePictureAs then
 * writes through SavePicture and reports a failure to the sink, while `folder` carries the last
 * folder from one call to the next.
 */
#include "app/picture_save_dialog.hpp"

#include "app/message_box.hpp"
#include "app/quoted.hpp"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace beugungsbilder {

void SetGermanSaveLabels(QFileDialog& dialog)
{
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

PictureSaveDialog::PictureSaveDialog(QWidget* parent, const QString& folder, const QString& baseName,
                                     const SaveDialogKind& kind)
    : QFileDialog(parent, QString::fromUtf8(kind.title), folder), types_(kind.types)
{
    setObjectName(QString::fromLatin1(kind.objectName));
    setOption(QFileDialog::DontUseNativeDialog);
    // Replacing is asked about here, for the name the file really gets.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    SetGermanSaveLabels(*this);
    QStringList filters;
    for (const PictureFileType& type : types_)
        filters += QString::fromUtf8(type.filter);
    setNameFilters(filters);
    // The first type is proposed, so the filter and the proposed name's suffix agree from the
    // start.
    selectNameFilter(filters.front());
    selectFile(baseName + QLatin1Char('.') + QLatin1String(types_.front().suffix));
    // filterSelected fires when the user picks another file type.
    connect(this, &QFileDialog::filterSelected, this, &PictureSaveDialog::followFilter);
}

PictureFormat PictureSaveDialog::filterFormat() const
{
    const QString filter = selectedNameFilter();
    for (const PictureFileType& type : types_)
        if (filter == QString::fromUtf8(type.filter))
            return type.format;
    // A filter text that matches no offered type falls back to the first one.
    return types_.front().format;
}

// A name that ends in one of the offered extensions follows the chosen type.
void PictureSaveDialog::followFilter(const QString&)
{
    const QString typed = selectedFiles().value(0);
    if (typed.isEmpty() || QFileInfo(typed).isDir())
        return;
    const QFileInfo name(typed);
    const SaveTarget asTyped = ResolveSaveTarget(typed, filterFormat(), types_);
    if (asTyped.path != typed)
        return;  // no extension of ours: the filter's is added on saving
    // A name such as "Blatt1.png" becomes "Blatt1.pdf" when the PDF filter is chosen;
    // completeBaseName drops only the last suffix.
    selectFile(name.completeBaseName() + QLatin1Char('.') + QLatin1String(FileTypeOf(filterFormat()).suffix));
}

void PictureSaveDialog::accept()
{
    const QString typed = selectedFiles().value(0);
    // For an empty name or a folder, QFileDialog::accept enters the folder and keeps the dialog
    // open.
    if (typed.isEmpty() || QFileInfo(typed).isDir()) {
        QFileDialog::accept();  // opens the folder
        return;
    }
    const SaveTarget target = ResolveSaveTarget(typed, filterFormat(), types_);
    // The check runs on the resolved path, so the refusal names the file that would really be
    // written.
    if (IsOnlyAnExtension(target.path)) {
        refuseNameless(target);
        return;
    }
    // The check uses the resolved path, so "Blatt1" under the PNG filter asks about "Blatt1.png".
    if (QFileInfo::exists(target.path) && !confirmReplace(target.path))
        return;
    target_ = target;
    // Closes the dialog directly, so target_ stands as resolved and QFileDialog does not handle
    // the typed text again.
    QDialog::accept();
}

bool PictureSaveDialog::confirmReplace(const QString& path)
{
    ProgramMessageBox question(QMessageBox::Question,
                              QStringLiteral("Die Datei %1 gibt es schon.\nSoll sie ersetzt werden?")
                                  .arg(Quoted(QDir::toNativeSeparators(path))),
                              QMessageBox::NoButton, this);
    QPushButton* replace = question.addButton(QStringLiteral("Ersetzen"), QMessageBox::AcceptRole);
    QPushButton* keep = question.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Enter and Escape both keep the existing file; only "Ersetzen" returns true.
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    question.exec();
    return question.clickedButton() == replace;
}

// A name of nothing but the extension would make a hidden file that the
// teacher could not find again in the file manager.
void PictureSaveDialog::refuseNameless(const SaveTarget& target)
{
    ProgramMessageBox refusal(
        QMessageBox::Warning,
        QStringLiteral("„%1“ ist nur eine Dateiendung. Bitte davor einen Dateinamen eingeben, zum Beispiel „Blatt1%1“.")
            .arg(QFileInfo(target.path).fileName()),
        QMessageBox::Ok, this);
    refusal.exec();
}

bool IsOnlyAnExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName().toLower();
    // The name is lowered and compared against every type in kPictureFileTypes, not only those a
    // dialog offers.
    for (const PictureFileType& type : kPictureFileTypes)
        if (name == QLatin1Char('.') + QLatin1String(type.suffix))
            return true;
    return false;
}

std::optional<SaveTarget> AskForSaveTarget(QWidget* parent, const SaveDialogKind& kind, QString& folder,
                                           const QString& baseName)
{
    // An empty or vanished remembered folder falls back to the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    PictureSaveDialog dialog(parent, folder, baseName, kind);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Runs whether the dialog was accepted or cancelled.
    DialogClosed(parent);
    if (!accepted)
        return std::nullopt;
    // The folder changes only on acceptance, to that of the resolved path.
    folder = QFileInfo(dialog.target().path).absolutePath();
    return dialog.target();
}

void SavePictureAs(QWidget* parent, const PublishedPicture& picture, QString& folder, MessageSink& sink)
{
    const std::optional<SaveTarget> target = AskForSaveTarget(parent, kPictureSaveDialog, folder, picture.baseName);
    if (!target)
        return;
    // A cancelled dialog shows nothing, and an empty failure text means the save succeeded.
    if (const QString failure = SavePicture(picture, *target); !failure.isEmpty())
        sink.showErrorReport(failure);
}

}  // namespace beugungsbilder
