#include "app/picture_saving.hpp"

#include "catalogue/group_list.hpp"
#include "core/table_entry.hpp"

#include "app/program_name.hpp"
#include "app/quoted.hpp"
#include "render/picture_resolution.hpp"
#include "render/svg_picture.hpp"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QFile>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QSaveFile>
#include <QStorageInfo>
#else
#include "app/file_replacing.hpp"
#include "app/write_failure_text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace beugungsbilder {

namespace {


QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? bytes : QByteArray();
}

// Draws the picture's record on a device; false where the device refuses.
bool PaintRecording(QPaintDevice& device, const PictureRecording& recording, PaintTarget target)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    recording.replay(painter, target);
    return painter.end();
}

// A picture pixel is one dot at the picture's resolution: a normal picture
// and a "hoch" one make the same 600 × 375 pt page.
QByteArray PdfBytes(const PublishedPicture& picture)
{
    const QSize size = picture.recording.size();
    const double pointsPerPixel = kPointsPerInch / picture.dotsPerInch;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(picture.dotsPerInch);
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(size.width() * pointsPerPixel, size.height() * pointsPerPixel), QPageSize::Point,
                      QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        writer.setCreator(kProgramName);
        writer.setTitle(picture.baseName);
        if (!PaintRecording(writer, picture.recording, PaintTarget::EmbeddedGlyphs))
            return {};
    }
    return bytes;
}

#ifdef Q_OS_WIN
// Why the file cannot be written, as far as can be told before writing;
// empty when nothing speaks against it.
QString ObstacleTo(const QString& path, qint64 bytes)
{
    const QFileInfo target(path);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    if (!QFileInfo(target.absolutePath()).isDir())
        return QStringLiteral("Den Ordner %1 gibt es nicht.").arg(Quoted(folder));
    if (target.isDir())
        return QStringLiteral("Unter diesem Namen gibt es schon einen Ordner.");
    const QStorageInfo storage(target.absolutePath());
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < bytes)
        return QStringLiteral("Auf dem Datenträger ist nicht genug Platz frei.");
    return {};
}
#else
// An existing file that its owner made read-only stays as it is, although
// the folder would let it be replaced. Asked with the effective ids, as the
// write itself will be.
bool IsWriteProtected(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat existing {};
    return ::stat(name.constData(), &existing) == 0 && !S_ISDIR(existing.st_mode) &&
           ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}
#endif

}  // namespace

const PictureFileType& FileTypeOf(PictureFormat format)
{
    return EntryWith(kPictureFileTypes, &PictureFileType::format, format);
}

QString ProposedBaseName(const std::string& groupItem, std::int32_t structureNumber, bool exerciseMode)
{
    QString symbol = QString::fromStdString(ItemColumnsText(groupItem, kItemSymbol)).trimmed();
    // A slash would make a folder of the symbol's first half.
    symbol.replace(QLatin1Char('/'), QLatin1Char('_'));
    return symbol + QStringLiteral("_Nr") + QString::number(structureNumber) +
           (exerciseMode ? QStringLiteral("_Aufgabe") : QStringLiteral("_Lösung"));
}

SaveTarget ResolveSaveTarget(const QString& typedPath, PictureFormat filterFormat,
                             std::span<const PictureFileType> offered)
{
    const QString suffix = QFileInfo(typedPath).suffix().toLower();
    for (const PictureFileType& type : offered)
        if (suffix == QLatin1String(type.suffix))
            return {typedPath, type.format};
    return {typedPath + QLatin1Char('.') + QLatin1String(FileTypeOf(filterFormat).suffix), filterFormat};
}

QByteArray EncodePicture(const PublishedPicture& picture, PictureFormat format)
{
    if (picture.image.isNull() || picture.recording.size() != picture.image.size() || picture.dotsPerInch <= 0)
        return {};
    switch (format) {
    case PictureFormat::Png:
        return PngBytes(picture.image);
    case PictureFormat::Pdf:
        return PdfBytes(picture);
    case PictureFormat::Svg:
        return SvgPicture(picture.recording, picture.dotsPerInch, picture.baseName, kProgramName);
    }
    return {};
}

QString WriteFileInPlace(const QString& path, const QByteArray& bytes)
{
#ifdef Q_OS_WIN
    if (const QString obstacle = ObstacleTo(path, bytes.size()); !obstacle.isEmpty())
        return obstacle;

    QSaveFile file(path);
    // Unbuffered: a write that fails in a buffer flush inside commit() would
    // not stop the commit, and a truncated file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QFileInfo existing(path);
        if (existing.exists() && !existing.isWritable())
            return QStringLiteral("Die vorhandene Datei ist schreibgeschützt.");
        return QStringLiteral("Im Ordner %1 fehlt die Berechtigung zum Schreiben.")
            .arg(Quoted(QDir::toNativeSeparators(existing.absolutePath())));
    }
    // commit() renames the finished temporary file into place; after a
    // failed write it removes the temporary file instead.
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError || !file.commit())
        return QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden; womöglich ist der "
                              "Datenträger voll. Eine vorhandene Datei dieses Namens ist unverändert.");
    return {};
#else
    if (IsWriteProtected(path))
        return QStringLiteral("Die vorhandene Datei ist schreibgeschützt.");
    const FileWriteResult written = ReplaceFileContents(QFile::encodeName(path).toStdString(),
                                                        std::string_view(bytes.constData(), bytes.size()));
    return written.ok() ? QString() : WriteFailureReason(written, path);
#endif
}

QString SavePicture(const PublishedPicture& picture, const SaveTarget& target)
{
    const auto failure = [&](const QString& reason) {
        return QStringLiteral("Das Bild konnte nicht als %1 gespeichert werden.\n%2")
            .arg(Quoted(QDir::toNativeSeparators(target.path)), reason);
    };
    if (picture.image.isNull())
        return failure(QStringLiteral("Es gibt noch kein fertiges Bild."));
    const QByteArray bytes = EncodePicture(picture, target.format);
    if (bytes.isEmpty())
        return failure(QStringLiteral("Das Bild lässt sich nicht als %1 umwandeln.")
                           .arg(QString::fromLatin1(FileTypeOf(target.format).suffix).toUpper()));
    if (const QString reason = WriteFileInPlace(target.path, bytes); !reason.isEmpty())
        return failure(reason);
    return {};
}

}  // namespace beugungsbilder
