#pragma once
// The texts a user sees when a run stops, spelled out once for all tests: the
// tests hold what the program shows against these, never against the
// program's own constants, so that a changed text fails a test.

#include <string>

namespace beugungsbilder {

namespace expected_text {

// The conditions the run tests itself, shown as they stand.
inline constexpr char kNoGroup[] = "Bitte Raumgruppe wählen!";
inline constexpr char kCorruptGroupInfo[] = "Systemfehler. Raumgruppen-Info korrupt.";
inline constexpr char kNoSymmetries[] = "Systemfehler. Keine Symmetrien gefunden.";
inline constexpr char kTriclinic[] = "Trikline Symmetrie ist nicht vorgesehen";
inline std::string NotACellNumber(const std::string& text)
{
    return "Gitterparameter-Test: " + text + " ist keine gültige Zahl";
}

// The run-time errors, as raised; the general error report adds a full stop.
inline constexpr char kFloatOverflow[] = "Gleitkommaüberlauf";
inline constexpr char kFloatDivisionByZero[] = "Gleitkommadivision durch Null";
inline constexpr char kInvalidFloatOperation[] = "Ungültige Gleitkommaoperation";
inline constexpr char kRangeCheck[] = "Fehler bei Bereichsprüfung";
inline constexpr char kIntegerOverflow[] = "Integerüberlauf";
inline constexpr char kClipboard[] = "Zwischenablage kann nicht geöffnet werden";
inline std::string NotAFloat(const std::string& text) { return "'" + text + "' ist kein gültiger Gleitkommawert"; }

// A run-time error as the general error report shows it.
inline std::string Reported(const std::string& text) { return text + "."; }

// A failed save: the file, then the cause.
inline std::string SaveFailure(const std::string& path, const std::string& reason)
{
    return "Das Bild konnte nicht als „" + path + "“ gespeichert werden.\n" + reason;
}
inline constexpr char kExistingFileUnchanged[] = "\nDie vorhandene Datei dieses Namens ist unverändert.";
inline constexpr char kDiskFull[] = "Auf dem Datenträger ist nicht genug Platz frei.";
inline constexpr char kNoFreeInode[] =
    "Auf dem Datenträger kann keine weitere Datei angelegt werden: Alle Dateieinträge (Inodes) sind belegt.";
inline constexpr char kQuotaExhausted[] = "Das Speicherkontingent (Quota) auf diesem Datenträger ist ausgeschöpft.";
inline constexpr char kReadOnlyDisk[] = "Der Datenträger ist schreibgeschützt: Er ist nur zum Lesen eingebunden.";
inline constexpr char kMayNotReplace[] =
    "Die vorhandene Datei darf nicht ersetzt werden: Dazu fehlt die Berechtigung.";
inline constexpr char kWriteProtected[] = "Die vorhandene Datei ist schreibgeschützt.";
inline constexpr char kFileTooLarge[] = "Die Datei würde größer, als das System für eine Datei erlaubt.";
inline constexpr char kFolderOfThatName[] = "Unter diesem Namen gibt es schon einen Ordner.";
inline constexpr char kInputOutputError[] =
    "Beim Schreiben auf den Datenträger ist ein Ein-/Ausgabefehler aufgetreten; womöglich ist der Datenträger "
    "beschädigt oder nicht mehr verbunden.";
inline std::string NoWritePermission(const std::string& folder)
{
    return "Im Ordner „" + folder + "“ fehlt die Berechtigung zum Schreiben.";
}
inline std::string FolderNotOpenable(const std::string& folder)
{
    return "Der Ordner „" + folder + "“ darf nicht geöffnet werden: Dazu fehlt die Berechtigung.";
}
inline std::string NoSuchFolder(const std::string& folder) { return "Den Ordner „" + folder + "“ gibt es nicht."; }
inline std::string NameTooLong(int bytes, int limit)
{
    return "Der Dateiname ist zu lang. Er hat " + std::to_string(bytes) + " Bytes, erlaubt sind höchstens " +
           std::to_string(limit) + ".";
}
inline std::string SystemReports(const std::string& description, int number)
{
    return "Das System meldet: „" + description + "“ (Fehlernummer " + std::to_string(number) + ").";
}
inline std::string OnlyAnExtension(const std::string& name)
{
    return "„" + name + "“ ist nur eine Dateiendung. Bitte davor einen Dateinamen eingeben, zum Beispiel „Blatt1" +
           name + "“.";
}

}  // namespace expected_text

}  // namespace beugungsbilder
