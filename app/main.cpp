// Beugungsbilder: diffraction-pattern pictures for crystallography exercises.
#include "app/main_window.hpp"
#include "app/program_setup.hpp"
#include "render/fonts.hpp"

#include <QApplication>

using namespace beugungsbilder;

int main()
{
    // The program reads no command line: Qt gets the program's name alone,
    // so that options such as -reverse or -style change nothing.
    static char programName[] = "beugungsbilder";
    static char* qtArguments[] = {programName, nullptr};
    static int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, qtArguments);
    QGuiApplication::setDesktopFileName(QStringLiteral("beugungsbilder"));
    InstallGermanQtTexts();
    InstallFonts();
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
