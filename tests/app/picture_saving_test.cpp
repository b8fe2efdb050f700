// Saving the shown picture: the three file types hold the picture of the last
// complete run, failures leave nothing behind and say why, and the window's
// context menu, Ctrl+S and the German dialog lead there.
#include "picture_comparison.hpp"
#include "save_test_support.hpp"
#include "without_permission_override.hpp"
#include "window_fixture.hpp"

#include "app/picture_save_dialog.hpp"
#include "app/picture_saving.hpp"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <variant>

namespace beugungsbilder {

namespace {

// The filled circles of an SVG as their centres in picture pixels, with the
// fill each inherits from its groups.
std::multiset<std::pair<int, int>> FilledDiscCentres(const QByteArray& svg, const QString& fill)
{
    // A multiset keeps duplicates, so two discs at the same pixel count twice and the comparison
    // with SpotCentres is by count as well as by place.
    std::multiset<std::pair<int, int>> centres;
    QXmlStreamReader xml(svg);
    // A stack of effective fills, one entry per open element above a base of "black" for the
    // document itself; each end element pops only what its start pushed, so the base entry is
    // never removed.
    std::vector<QString> fills{QStringLiteral("black")};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            // Every start element pushes exactly one entry, its own fill or else a copy of the
            // inherited one, so the top of the stack is always the fill this element paints with.
            fills.push_back(attributes.hasAttribute(QStringLiteral("fill"))
                                ? attributes.value(QStringLiteral("fill")).toString()
                                : fills.back());
            const QString name = xml.name().toString();
            // The fill is compared as text, so a disc left at the inherited "black" base does not
            // match a call with "#000000". For example, cx="120.5" becomes 120.0 and rounds to
            // pixel 120.
            if ((name == QStringLiteral("circle") || name == QStringLiteral("ellipse")) && fills.back() == fill)
                // The pen's half pixel: a disc of corner x is centred on x + r + 0.5.
                centres.insert({qRound(attributes.value(QStringLiteral("cx")).toDouble() - 0.5),
                                qRound(attributes.value(QStringLiteral("cy")).toDouble() - 0.5)});
        } else if (xml.isEndElement()) {
            // The pop pairs with the push of the matching start element and keeps the stack depth
            // equal to the nesting depth.
            fills.pop_back();
        }
    }
    // A parse error also makes atEnd() true, so the loop stops and the centres found before it are
    // returned; the error is reported without ending the test.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return centres;
}

// The spots a run drew: the centres of the reflections whose disc has a radius.
// The centres of the reflections drawn as discs: those whose radius, in
// proportion to the amplitude with the strongest at maxSpotRadius, rounds to
// at least one pixel (a half rounds to the even 0).
std::multiset<std::pair<int, int>> SpotCentres(const RunState& state)
{
    const ReflectionList& list = state.reflections;
    // Starting at 0 means an empty list, or one whose amplitudes are all 0, yields no spots at
    // all.
    double strongest = 0;
    for (int i = 0; i < list.ReflectionCount; ++i)
        strongest = std::max(strongest, static_cast<double>(list.Amplitude[i]));
    std::multiset<std::pair<int, int>> centres;
    // The rule "amplitude / strongest × maxSpotRadius > 0.5" is multiplied out so that nothing is
    // divided by a zero strongest. For example, with maxSpotRadius 8 and strongest 100, amplitude
    // 7 gives 56 > 50 and is kept, while amplitude 6.25 gives exactly 50, a half that rounds to 0,
    // and is left out.
    for (int i = 0; i < list.ReflectionCount; ++i)
        if (static_cast<double>(list.Amplitude[i]) * state.maxSpotRadius > 0.5 * strongest)
            centres.insert({list.PixelX[i], list.PixelY[i]});
    return centres;
}

// The checks a saved file of each type must pass against the shown picture.
void ExpectSavedPicture(const QString& folder, const PublishedPicture& published, const QImage& shown,
                        const RunState& state)
{
    // The shown picture in RGB32 is the reference for all three types, so every comparison is made
    // on colour pixels whatever format each reader returns.
    const QImage picture = shown.convertToFormat(QImage::Format_RGB32);

    const QString png = folder + QStringLiteral("/bild.png");
    // An ASSERT inside this void helper returns from the helper only; the calling test still goes
    // on to its later runs.
    ASSERT_EQ(SavePicture(published, {png, PictureFormat::Png}), QString());
    // Only the PNG must match the shown picture pixel for pixel; the PDF is held to within one
    // pixel, and the SVG is checked by its structure.
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), picture);

    const QString pdf = folder + QStringLiteral("/bild.pdf");
    ASSERT_EQ(SavePicture(published, {pdf, PictureFormat::Pdf}), QString());
    // RunTool records a failure but still returns whatever was printed, so the checks below then
    // fail and show that output.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n")))) << info.toStdString();
    // Both resolutions make the same page: 800 × 500 pixels at 96 dpi, or
    // 1600 × 1000 at 192 dpi.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +600 x 375 pts")))) << info.toStdString();
    // The page is 600 pt wide, which is 600/72 inch. An 800-pixel picture gives 96 dpi and 1600
    // pixels give 192 dpi, so pdftoppm renders exactly the picture's size.
    const int dotsPerInch = 96 * picture.width() / 800;
    // With -singlefile, pdftoppm adds no page number to the output name, which yields the
    // "pdf.png" read on the next line.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/pdf")});
    const QImage rendered = QImage(folder + QStringLiteral("/pdf.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rendered.size(), picture.size());
    // Text is skipped because the PDF reader lays out the glyphs itself. Everywhere else, ink must
    // lie within one pixel in both directions.
    EXPECT_EQ(InkWithinOnePixel(picture, rendered, TextAreas(published.recording)), "");

    const QString svg = folder + QStringLiteral("/bild.svg");
    ASSERT_EQ(SavePicture(published, {svg, PictureFormat::Svg}), QString());
    const QByteArray svgBytes = Contents(svg);
    // The view box counts the picture's pixels; the page is 600 × 375 pt at
    // either resolution.
    QXmlStreamReader root(svgBytes);
    // The empty loop body only advances the reader to the first svg start element. If there is
    // none, the reader ends there, the attributes are empty, and the three checks below fail.
    while (!root.atEnd() && !(root.readNext() == QXmlStreamReader::StartElement && root.name() == u"svg")) {
    }
    // The view box counts pixels at 800 × 500 or 1600 × 1000, while the width and height stay 600
    // pt × 375 pt, so both resolutions print the same size.
    EXPECT_EQ(root.attributes().value(QStringLiteral("viewBox")),
              QStringLiteral("0 0 %1 %2").arg(picture.width()).arg(picture.height()));
    EXPECT_EQ(root.attributes().value(QStringLiteral("width")), QStringLiteral("600pt"));
    EXPECT_EQ(root.attributes().value(QStringLiteral("height")), QStringLiteral("375pt"));
    EXPECT_EQ(FilledDiscCentres(svgBytes, QStringLiteral("#000000")), SpotCentres(state));
    // Without this lower bound, two empty sets would pass the equality check above.
    EXPECT_GT(SpotCentres(state).size(), 10u);
    // Text as the outline of its glyphs, named by what it says, the credit's
    // sign included; no text for the reader to lay out in its own faces.
    QXmlStreamReader text(svgBytes);
    QStringList labels;
    int textElements = 0;
    // A second reader over the same bytes, because the first has already been consumed in finding
    // the root element.
    while (!text.atEnd())
        if (text.readNext() == QXmlStreamReader::StartElement) {
            // The bool adds 0 or 1, which counts the text elements.
            textElements += text.name() == u"text";
            if (text.attributes().hasAttribute(QStringLiteral("aria-label")))
                labels += text.attributes().value(QStringLiteral("aria-label")).toString();
        }
    EXPECT_FALSE(text.hasError()) << text.errorString().toStdString();
    EXPECT_EQ(textElements, 0);
    // The label must match exactly, including its leading and trailing spaces.
    EXPECT_TRUE(labels.contains(QStringLiteral(" Beugungsbilder "))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("©"))) << labels.join(QLatin1Char('|')).toStdString();
}

using PictureSaving = WindowTest;

// The runs are normal/Aufgabe and hoch/Lösung, traced as 0 and 11 by resolution × 10 +
// presentation.
TEST_F(PictureSaving, EachTypeHoldsTheShownPicture)
{
    const struct {
        int resolution, presentation;
    } runs[] = {{0, 0}, {1, 1}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.resolution * 10 + run.presentation);
        resolutionItem(run.resolution)->setChecked(true);
        presentationItem(run.presentation)->setChecked(true);
        generate();
        ASSERT_TRUE(messages.empty());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // The clipboard must hold the same pixels as the label shows; both are converted to RGB32
        // first.
        EXPECT_EQ(clipboardImage().convertToFormat(QImage::Format_RGB32),
                  image()->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
        ExpectSavedPicture(folder.path(), form->runState().published, image()->pixmap().toImage(), form->runState());
    }
}

TEST_F(PictureSaving, AfterALaterRunStoppedTheShownPictureIsSaved)
{
    generate();
    ASSERT_TRUE(messages.empty());
    const QImage shown = image()->pixmap().toImage();
    // Only the two fields that SpotCentres reads are copied, before the later run replaces them.
    const RunState earlier = [&] {
        RunState copy;
        copy.reflections = form->runState().reflections;
        copy.maxSpotRadius = form->runState().maxSpotRadius;
        return copy;
    }();

    // The later run clears the picture and draws its circles, then stops.
    chooseSolution();
    // With this limit the run stops and reports one error, as the ASSERT below demands.
    limitEdit()->setText("-0.4");
    generate();
    ASSERT_EQ(messages.errorReports.size(), 1u);
    // The pattern bitmap now differs from the shown picture, so the saved files must come from the
    // published picture and not from the bitmap.
    ASSERT_NE(form->runState().patternBitmap->image(), shown);
    // The published name is still that of the earlier Aufgabe run, even though the solution was
    // chosen since then.
    EXPECT_EQ(form->runState().published.baseName, "P121_Nr1_Aufgabe");

    QTemporaryDir folder;
    ExpectSavedPicture(folder.path(), form->runState().published, shown, earlier);
}

// Files may grow to `bytes` only, as if the disk were full beyond them.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
        // process.
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can
        // raise the soft limit back.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit and the signal handler are restored in the reverse order of the constructor.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit saved_{};
    void (*previousSignal_)(int) = nullptr;
};

TEST_F(PictureSaving, FailuresSayWhyAndLeaveNothingBehind)
{
    generate();
    ASSERT_TRUE(messages.empty());
    const PublishedPicture& published = form->runState().published;
    const QImage shownBefore = image()->pixmap().toImage();
    const QImage clipboardBefore = clipboardImage();

    const struct {
        const char* name;
        const char* file;  // inside a fresh folder
        std::function<void(const QString& folder)> prepare;
        std::function<QString()> save;  // while the fault lasts
        const char* reason;
    } cases[] = {
        {"a folder without write permission", "gesperrt/bild.pdf",
         [](const QString& f) {
             QDir(f).mkdir(QStringLiteral("gesperrt"));
             // Read and enter only, with no write permission, so no file can be created inside the
             // folder.
             QFile::setPermissions(f + QStringLiteral("/gesperrt"), QFile::ReadOwner | QFile::ExeOwner);
         },
         nullptr, "Im Ordner „"},
        {"a full disk, over an existing file", "bild.png",
         [](const QString& f) {
             QFile old(f + QStringLiteral("/bild.png"));
             ASSERT_TRUE(old.open(QIODevice::WriteOnly));
             // The three-byte old file fits under the 100-byte limit; the check on its contents
             // proves it survives the failed save.
             old.write("alt");
         },
         nullptr, "Die Datei würde größer, als das System für eine Datei erlaubt.\nDie vorhandene Datei dieses Namens "
                   "ist unverändert."},
        {"a folder that is not there", "fehlt/bild.svg", nullptr, nullptr, "Den Ordner „"},
        {"a folder of the file's name", "bild.svg",
         [](const QString& f) { QDir(f).mkdir(QStringLiteral("bild.svg")); }, nullptr,
         "Unter diesem Namen gibt es schon einen Ordner."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        if (c.prepare)
            c.prepare(folder.path());
        const QString path = folder.path() + QLatin1Char('/') + QString::fromUtf8(c.file);
        // A known extension decides the type, so "gesperrt/bild.pdf" is saved as a PDF even though
        // the filter says PNG, and "bild.svg" is saved as an SVG.
        const SaveTarget target = ResolveSaveTarget(path, PictureFormat::Png);
        // The folder listing and the contents of the file are taken before the save, so that any
        // leftover file or overwrite shows up after it.
        const QStringList before = Entries(QFileInfo(path).absolutePath());
        const QByteArray contentBefore = Contents(path);
        QString failure;
        if (std::string(c.name).starts_with("a full disk")) {
            // The limit lasts only for this block, so it is lifted again before the checks below
            // write or read anything.
            FileSizeLimit limit(100);
            failure = SavePicture(published, target);
        } else {
            WithoutPermissionOverride withoutOverride;
            failure = SavePicture(published, target);
        }
        EXPECT_TRUE(failure.startsWith(QStringLiteral("Das Bild konnte nicht als „") + path +
                                       QStringLiteral("“ gespeichert werden.\n")))
            << failure.toStdString();
        EXPECT_TRUE(failure.contains(QString::fromUtf8(c.reason))) << failure.toStdString();
        EXPECT_EQ(Entries(QFileInfo(path).absolutePath()), before) << "a file was left behind";
        EXPECT_EQ(Contents(path), contentBefore);
        // Write permission is given back on each pass so that QTemporaryDir can remove the locked
        // folder. In the other cases this path does not exist and the call simply fails.
        QFile::setPermissions(folder.path() + QStringLiteral("/gesperrt"), QFile::ReadOwner | QFile::WriteOwner |
                                                                               QFile::ExeOwner);
    }
    // No failing save may change the shown picture or the clipboard.
    EXPECT_EQ(image()->pixmap().toImage(), shownBefore);
    EXPECT_EQ(clipboardImage(), clipboardBefore);
}

TEST(PictureFileNames, ProposedFromGroupStructureAndPresentation)
{
    // As these expectations require: the third field of the group name is used, "/" becomes "_",
    // the number stands as given (negative included), true gives Aufgabe and false gives Lösung.
    EXPECT_EQ(ProposedBaseName("monoklin        302 P121    ", 1, true), "P121_Nr1_Aufgabe");
    EXPECT_EQ(ProposedBaseName("monoklin        314 P121/C1 ", -7, false), "P121_C1_Nr-7_Lösung");
    EXPECT_EQ(ProposedBaseName("kubisch         230 IA-3D   ", 1000, true), "IA-3D_Nr1000_Aufgabe");
}

TEST(PictureFileNames, TypeFromAKnownExtensionElseFromTheFilter)
{
    const struct {
        const char* typed;
        PictureFormat filter;
        const char* path;
        PictureFormat format;
    } cases[] = {
        {"/a/bild", PictureFormat::Pdf, "/a/bild.pdf", PictureFormat::Pdf},
        {"/a/bild.SVG", PictureFormat::Png, "/a/bild.SVG", PictureFormat::Svg},
        {"/a/bild.png", PictureFormat::Svg, "/a/bild.png", PictureFormat::Png},
        {"/a/Blatt 3.1", PictureFormat::Png, "/a/Blatt 3.1.png", PictureFormat::Png},
        {"/a/bild.jpg", PictureFormat::Svg, "/a/bild.jpg.svg", PictureFormat::Svg},
        {"/a/bild.", PictureFormat::Pdf, "/a/bild..pdf", PictureFormat::Pdf},
    };
    // For example, "/a/Blatt 3.1" has the unknown extension ".1", so ".png" is appended. ".SVG" is
    // recognised in upper case, and ".jpg" is not recognised, so it gets ".svg" added.
    for (const auto& c : cases) {
        const SaveTarget target = ResolveSaveTarget(QString::fromUtf8(c.typed), c.filter);
        EXPECT_EQ(target.path, QString::fromUtf8(c.path)) << c.typed;
        EXPECT_EQ(target.format, c.format) << c.typed;
    }
}

using PictureMenu = WindowTest;

QAction* Action(TForm1& form, const char* name)
{
    // Looks the action up by object name; it is null when no action has that name, which the
    // ASSERT further down catches for copy and save.
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

TEST_F(PictureMenu, OffersCopyAndSaveOnlyOnceThereIsAPicture)
{
    QAction* copy = Action(*form, "BildKopieren");
    QAction* save = Action(*form, "BildSpeichern");
    ASSERT_TRUE(copy && save);
    EXPECT_EQ(image()->contextMenuPolicy(), Qt::ActionsContextMenu);
    // With Qt::ActionsContextMenu, the order of this list is the order of the context menu.
    EXPECT_EQ(image()->actions(),
              (QList<QAction*>{copy, save, Action(*form, "BildDrucken"), Action(*form, "Klassensatz")}));
    EXPECT_EQ(copy->text(), "Bild kopieren");
    EXPECT_EQ(save->text(), "Bild speichern unter …");
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(save->isEnabled());

    // A run that stops before its picture enables nothing.
    limitEdit()->setText("0");
    // A limit of 0 stops the run before it draws any picture, so neither action may become
    // enabled.
    generate();
    EXPECT_FALSE(save->isEnabled());
    limitEdit()->setText("0.4");
    generate();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(save->isEnabled());

    // Copying puts the shown picture back on the clipboard.
    const QImage published = clipboardImage();
    // Putting text on the clipboard first means that only the copy action can bring the image
    // back.
    QGuiApplication::clipboard()->setText(QStringLiteral("anderes"));
    copy->trigger();
    EXPECT_EQ(clipboardImage(), published);
    EXPECT_EQ(clipboardImage().convertToFormat(QImage::Format_RGB32),
              image()->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureMenu, CtrlSOpensTheGermanDialogWhichRemembersItsFolder)
{
    generate();
    ASSERT_TRUE(messages.empty());
    QTemporaryDir folder;
    QString proposed, shownFolder;
    QStringList filters;
    QMap<QFileDialog::DialogLabel, QString> labels;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<PictureSaveDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // The proposed name is read from the dialog's line edit before SaveInDialog types into it.
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        filters = dialog->nameFilters();
        for (auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
                           QFileDialog::Reject})
            labels[label] = dialog->labelText(label);
        // Filter 1 is the PDF entry in the list checked below, so "blatt" is saved as "blatt.pdf".
        SaveInDialog(dialog, folder.path() + QStringLiteral("/blatt"), 1);
    });
    // The key goes to the free-text edit, so the shortcut has to work while another widget has
    // focus.
    QTest::keyClick(freeTextEdit(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(proposed, "P121_Nr1_Aufgabe.png");
    EXPECT_EQ(filters, (QStringList{"PNG-Bild (*.png)", "PDF-Dokument (*.pdf)", "SVG-Grafik (*.svg)"}));
    EXPECT_EQ(labels[QFileDialog::LookIn], "Suchen in:");
    EXPECT_EQ(labels[QFileDialog::FileName], "Dateiname:");
    EXPECT_EQ(labels[QFileDialog::FileType], "Dateityp:");
    EXPECT_EQ(labels[QFileDialog::Accept], "Speichern");
    EXPECT_EQ(labels[QFileDialog::Reject], "Abbrechen");
    EXPECT_TRUE(Contents(folder.path() + QStringLiteral("/blatt.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(messages.empty());

    // The next save starts in the same folder.
    WhenModal([&](QWidget* modal) {
        // The folder the second dialog opens in must be the one the first save used.
        shownFolder = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
        qobject_cast<QDialog*>(modal)->reject();
    });
    Action(*form, "BildSpeichern")->trigger();
    EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
}

TEST_F(PictureMenu, AsksBeforeReplacingAndReportsAFailedSave)
{
    generate();
    ASSERT_TRUE(messages.empty());
    QTemporaryDir folder;
    const QString existing = folder.path() + QStringLiteral("/bild.svg");
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }

    // Keeping the file leaves the dialog open; replacing it writes the picture.
    for (const bool replace : {false, true}) {
        SaveAnswer answer;
        WhenModal([&](QWidget* modal) {
            // "Abbrechen" keeps the old file and leaves the dialog open; "Ersetzen" writes the
            // picture over it.
            answer = SaveAnsweringTheBox(modal, existing, 0, replace ? QStringLiteral("Ersetzen") : QStringLiteral("Abbrechen"));
            if (answer.dialogStillOpen)
                qobject_cast<QDialog*>(modal)->reject();
        });
        Action(*form, "BildSpeichern")->trigger();
        EXPECT_EQ(answer.box, "Beugungsbilder|Die Datei „" + existing + "“ gibt es schon.\nSoll sie ersetzt werden?");
        EXPECT_EQ(answer.dialogStillOpen, !replace);
        // The saved SVG starts with its XML declaration, while the old file's "alt" does not.
        EXPECT_EQ(Contents(existing).startsWith("<?xml"), replace);
    }
    EXPECT_TRUE(messages.empty());

    // A folder that vanished meanwhile: the message box, and the window goes on.
    WhenModal([&](QWidget* modal) { SaveInDialog(modal, folder.path() + QStringLiteral("/fehlt/bild"), 0); });
    Action(*form, "BildSpeichern")->trigger();
    ASSERT_EQ(messages.errorReports.size(), 1u);
    EXPECT_TRUE(messages.errorReports[0].contains(folder.path() + QStringLiteral("/fehlt/bild.png")));
    EXPECT_TRUE(messages.errorReports[0].contains(QStringLiteral("gibt es nicht")));
    // A further run adds no report, which shows the window still works after the failed save.
    generate();
    EXPECT_EQ(messages.errorReports.size(), 1u);
}

}  // namespace

}  // namespace beugungsbilder
