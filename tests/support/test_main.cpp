// Test entry for the Qt tests: the application object they need (a
// QApplication for the window's tests, a QGuiApplication for drawing) on the
// offscreen platform unless one is named, with the program's fonts.
#include "render/fonts.hpp"

#ifdef BEUGUNGSBILDER_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
    // On Windows the offscreen platform knows only the faces in one folder
    // (Qt's own, which has none), not the system's: the window's fixed-pitch
    // face is found in the system's Fonts folder, as the program finds it.
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR") && qEnvironmentVariableIsSet("WINDIR"))
        qputenv("QT_QPA_FONTDIR", (qEnvironmentVariable("WINDIR") + QStringLiteral("/Fonts")).toLocal8Bit());
#endif
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    if (!beugungsbilder::InstallFonts()) {
        std::fprintf(stderr, "The picture's faces could not be registered.\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
