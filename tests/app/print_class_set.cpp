// Prints a class set of three pupils (structure numbers 1 to 3, with their
// solutions, the window's other defaults and a free text) on the printer of
// the given name, without a dialog, through the program's print path.
//   print_class_set PRINTER DOCUMENT-NAME FREE-TEXT
#include "app/class_set.hpp"
#include "app/printing.hpp"
#include "app/windowless_run.hpp"
#include "render/fonts.hpp"

#include <QGuiApplication>
#include <QPrinter>

#include <cstdio>

using namespace beugungsbilder;

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: print_class_set PRINTER DOCUMENT-NAME FREE-TEXT\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    InstallFonts();
    WindowlessRun window;
    window.controls.text = argv[3];
    const ClassSet set = MakeClassSet(window.controls, {1, 3}, true);
    if (set.stop) {
        std::fprintf(stderr, "the class set stopped: %s\n", set.stop->text.toUtf8().constData());
        return 1;
    }
    const std::unique_ptr<QPrinter> printer = MakePrinter(PaperFormat::A4);
    printer->setDocName(QString::fromUtf8(argv[2]));
    if (!ChoosePrinterNamed(*printer, QString::fromUtf8(argv[1]))) {
        std::fprintf(stderr, "no printer %s\n", argv[1]);
        return 1;
    }
    if (const QString failure = PrintClassSet(*printer, set.sheets, true); !failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", failure.toUtf8().constData());
        return 1;
    }
    return 0;
}
