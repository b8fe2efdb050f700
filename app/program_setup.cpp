/*
 * Sets up Qt's German texts at most once per process and takes the program's icon from the icon
 * theme, falling back to the compiled-in resource.
 */
#include "app/program_setup.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace beugungsbilder {

bool InstallGermanQtTexts()
{
    // Once a load has succeeded, later calls return true without loading again.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* german = new QTranslator(QCoreApplication::instance());
    if (!german->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete german;
        return false;
    }
    QCoreApplication::installTranslator(german);
    translator = german;
    return true;
}

QIcon ProgramIcon()
{
    return QIcon::fromTheme(QStringLiteral("beugungsbilder"), QIcon(QStringLiteral(BEUGUNGSBILDER_ICON_RESOURCE)));
}

}  // namespace beugungsbilder
