/*
 * Turns a failed file write into a German reason, chosen from the system error number in a
 * FileWriteResult together with its step and replacing flag. Two errors need more than the number.
 * For ENOSPC, statvfs counts tell a full disk from a lack of free inodes. For ENAMETOOLONG,
 * pathconf's name limit decides whether the name or the whole path is too long. A write that
 * replaced an existing file gets a second sentence saying that file is unchanged.
 */
#include "app/write_failure_text.hpp"

#include "app/quoted.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace beugungsbilder {

namespace {

// A full disk and a disk without a free file entry (inode) both give ENOSPC;
// only the file system's counts tell them apart.
bool NoFreeFileEntry(const QString& folder)
{
    struct statvfs counts {};
    // A file system that reports zero inodes in total does not count them, and it would otherwise
    // always look out of entries. If statvfs fails, or f_files is 0, the full-disk text is chosen.
    return ::statvfs(QFile::encodeName(folder).constData(), &counts) == 0 && counts.f_files > 0 &&
           counts.f_favail == 0;
}

QString NameTooLong(const QString& path, const QString& folder)
{
    // Counted in bytes of the encoded name, as the limit is. With UTF-8, 130 letters "ä" make 260
    // bytes, past a 255-byte limit.
    const qsizetype nameBytes = QFile::encodeName(QFileInfo(path).fileName()).size();
    long nameLimit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    // pathconf gives -1 on an error or when it sets no limit; then the system's NAME_MAX is used
    // instead.
    if (nameLimit <= 0)
        nameLimit = NAME_MAX;
    if (nameBytes > nameLimit)
        return QStringLiteral("Der Dateiname ist zu lang. Er hat %1 Bytes, erlaubt sind höchstens %2.")
            .arg(nameBytes)
            .arg(nameLimit);
    // When the name fits, the whole absolute path is blamed. PATH_MAX counts the closing null
    // byte, so one less is allowed.
    return QStringLiteral("Der Pfad der Datei ist zu lang. Er hat %1 Bytes, erlaubt sind höchstens %2.")
        .arg(QFile::encodeName(QFileInfo(path).absoluteFilePath()).size())
        .arg(PATH_MAX - 1);
}

}  // namespace

QString WriteFailureReason(const FileWriteResult& result, const QString& path)
{
    // Absolute, so a relative path still names the folder that was actually used.
    const QString folder = QFileInfo(path).absolutePath();
    const QString shownFolder = Quoted(QDir::toNativeSeparators(folder));
    QString reason;
    switch (result.error) {
    case ENOSPC:
        reason = NoFreeFileEntry(folder)
                     ? QStringLiteral("Auf dem Datenträger kann keine weitere Datei angelegt werden: Alle "
                                      "Dateieinträge (Inodes) sind belegt.")
                     : QStringLiteral("Auf dem Datenträger ist nicht genug Platz frei.");
        break;
    case EDQUOT:
        reason = QStringLiteral("Das Speicherkontingent (Quota) auf diesem Datenträger ist ausgeschöpft.");
        break;
    case EROFS:
        reason = QStringLiteral("Der Datenträger ist schreibgeschützt: Er ist nur zum Lesen eingebunden.");
        break;
    case EACCES:
    case EPERM:
        // The step picks the cause. At the check, the folder could not be opened. When naming
        // while replacing, the existing file was protected. Otherwise the folder refused the
        // write.
        if (result.step == FileWriteStep::Check)
            reason = QStringLiteral("Der Ordner %1 darf nicht geöffnet werden: Dazu fehlt die Berechtigung.")
                         .arg(shownFolder);
        else if (result.step == FileWriteStep::Name && result.replacing)
            reason = QStringLiteral("Die vorhandene Datei darf nicht ersetzt werden: Dazu fehlt die Berechtigung.");
        else
            reason = QStringLiteral("Im Ordner %1 fehlt die Berechtigung zum Schreiben.").arg(shownFolder);
        break;
    case ENAMETOOLONG:
        reason = NameTooLong(path, folder);
        break;
    case EFBIG:
        reason = QStringLiteral("Die Datei würde größer, als das System für eine Datei erlaubt.");
        break;
    case ENOENT:
    case ENOTDIR:
        reason = QStringLiteral("Den Ordner %1 gibt es nicht.").arg(shownFolder);
        break;
    case EISDIR:
        reason = QStringLiteral("Unter diesem Namen gibt es schon einen Ordner.");
        break;
    case EIO:
        reason = QStringLiteral("Beim Schreiben auf den Datenträger ist ein Ein-/Ausgabefehler aufgetreten; "
                                "womöglich ist der Datenträger beschädigt oder nicht mehr verbunden.");
        break;
    default:
        // Any other number gives the system's own text, quoted, followed by the number.
        reason = QStringLiteral("Das System meldet: %1 (Fehlernummer %2).")
                     .arg(Quoted(QString::fromLocal8Bit(std::strerror(result.error))))
                     .arg(result.error);
        break;
    }
    // EISDIR means the name belongs to a folder, so there is no existing file to call unchanged.
    if (result.replacing && result.error != EISDIR)
        reason += QStringLiteral("\nDie vorhandene Datei dieses Namens ist unverändert.");
    return reason;
}

}  // namespace beugungsbilder
