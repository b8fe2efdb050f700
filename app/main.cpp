// Beugungsbilder: diffraction-pattern pictures for crystallography exercises.
#include "app/main_window.hpp"
#include "app/program_setup.hpp"
#include "render/fonts.hpp"

#include <QApplication>

using namespace beugungsbilder;

// Qt's Windows entry point calls main with the command line, which the
// program does not read.
int main(int, char**)
{
    // The program reads no command line: Qt gets the program's name alone,
    // so that options such as -reverse or -style change nothing. On Windows
    // the picture's text is drawn by FreeType from the program's own faces,
    // as on Linux, so the picture comes out the same pixel for pixel; the
    // option goes on Qt's command line because environment variables do not
    // cross into a program started through Wine.
    static char programName[] = "beugungsbilder";
#ifdef Q_OS_WIN
    static char platformOption[] = "-platform";
    static char platform[] = "windows:fontengine=freetype";
    static char* qtArguments[] = {programName, platformOption, platform, nullptr};
    static int qtArgumentCount = 3;
#else
    static char* qtArguments[] = {programName, nullptr};
    static int qtArgumentCount = 1;
#endif
    QApplication application(qtArgumentCount, qtArguments);
    QGuiApplication::setDesktopFileName(QStringLiteral("beugungsbilder"));
    InstallGermanQtTexts();
    InstallFonts();
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
