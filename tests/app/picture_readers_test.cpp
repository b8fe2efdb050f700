// Saved pictures as other programs read them, on a machine that has none of
// the program's faces: each reader runs under a font configuration that
// knows DejaVu only. The SVG must render at the picture's size (800 × 500 at
// 96 dpi; "hoch" on the same page, 1600 × 1000 at 192 dpi) with the ink of
// the picture within a pixel, its text included: each glyph's outline is
// fitted to the hinted pixels the picture drew it with.
#include "picture_comparison.hpp"

#include "app/picture_saving.hpp"
#include "tests/support/plain_run_controls.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beugungsbilder {

namespace {

class PictureReaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile config(folder.filePath(QStringLiteral("fonts.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                    "<fontconfig>\n  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                                    "  <cachedir>%1</cachedir>\n</fontconfig>\n")
                         .arg(folder.filePath(QStringLiteral("cache")))
                         .toUtf8());
    }

    // Runs a reader under the DejaVu-only configuration; false (with a
    // failure) when it does not finish well.
    bool Read(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), folder.filePath(QStringLiteral("fonts.conf")));
        environment.insert(QStringLiteral("HOME"), folder.path());
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
            return false;
        }
        return true;
    }

    // The published picture of a run with the window's defaults.
    static PublishedPicture Picture(int resolution, int presentation)
    {
        WindowlessRun run;
        run.controls.resolution = resolution;
        run.controls.presentation = presentation;
        run.controls.text = "Beugung 1";
        run.Generate();
        return run.state.published;
    }

    QString Saved(const PublishedPicture& picture, PictureFormat format, const QString& name)
    {
        const QString path = folder.filePath(name);
        EXPECT_EQ(SavePicture(picture, {path, format}), QString());
        return path;
    }

    QTemporaryDir folder;
};

const struct {
    int resolution, presentation;
    const char* name;
} kPictures[] = {
    {0, 0, "normal, Aufgabe"},
    {0, 1, "normal, Lösung"},
    {1, 0, "hoch, Aufgabe"},
    {1, 1, "hoch, Lösung"},
};

TEST_F(PictureReaders, RsvgConvertDrawsTheSvgAsThePictureWithoutItsFaces)
{
    if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed (bash tools/install_dependencies.sh installs it)";
    for (const auto& c : kPictures) {
        SCOPED_TRACE(c.name);
        const PublishedPicture picture = Picture(c.resolution, c.presentation);
        const QImage pixels = picture.image.convertToFormat(QImage::Format_RGB32);
        const QString svg = Saved(picture, PictureFormat::Svg, QStringLiteral("bild.svg"));
        // At 96 dpi both resolutions fill the same 800 × 500 pixels; at the
        // picture's own resolution the rendering has its pixels.
        for (const int dotsPerInch : c.resolution == 0 ? std::vector{96} : std::vector{96, 192}) {
            const QString png = folder.filePath(QStringLiteral("svg-%1.png").arg(dotsPerInch));
            ASSERT_TRUE(Read(QStringLiteral("rsvg-convert"),
                             {QStringLiteral("--dpi-x"), QString::number(dotsPerInch), QStringLiteral("--dpi-y"),
                              QString::number(dotsPerInch), QStringLiteral("--background-color"),
                              QStringLiteral("white"), QStringLiteral("-o"), png, svg}));
            const QImage rendered = QImage(png).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(rendered.size(), QSize(800, 500) * dotsPerInch / 96) << dotsPerInch << " dpi";
            if (rendered.size() == pixels.size()) {
                EXPECT_EQ(InkWithinOnePixel(pixels, rendered, QRegion()), "");
            }
        }
    }
}

}  // namespace

}  // namespace beugungsbilder
