// Test entry for window tests: a QApplication on the offscreen platform, with
// the program's font substitutes installed.
#include "render/fonts.hpp"

#include <QApplication>
#include <gtest/gtest.h>

using namespace beugungsbilder;

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    return RUN_ALL_TESTS();
}
