// The class set from the window: "Klassensatz …" in the picture's menu and
// Ctrl+K open the German dialog with the window's structure number; the
// dialog keeps bad ranges and says why; and whether a set is written or
// stops with a run's message, the window, its run state, its picture and the
// clipboard stay exactly as they were.
#include "picture_comparison.hpp"
#include "tests/support/expected_texts.hpp"
#include "window_fixture.hpp"

#include "app/class_set_dialog.hpp"
#include "save_test_support.hpp"

#include <QAction>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>

#include <functional>

namespace beugungsbilder {

namespace {

template <typename T>
T* Child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no ") + name);
    return found;
}

// What a class set must leave alone: the window's run state, its picture,
// its grids, the notice and the clipboard.
struct WindowTrace {
    QImage bitmap, published, shown, clipboard;
    std::size_t recorded = 0;
    std::int32_t reflections = 0, structureNumber = 0;
    QStringList cells;
    bool notice = false;
    bool operator==(const WindowTrace&) const = default;
};

class ClassSetWindow : public WindowTest {
protected:
    WindowTrace trace() const
    {
        const RunState& state = form->runState();
        WindowTrace t;
        t.bitmap = state.patternBitmap->image().copy();
        t.published = state.published.image;
        t.shown = image()->pixmap().toImage();
        t.clipboard = clipboardImage();
        t.recorded = state.published.recording.operations().size();
        t.reflections = state.reflections.ReflectionCount;
        t.structureNumber = state.settings.StructureNumber;
        for (int row = 0; row < 6; ++row)
            t.cells << cell(row) << reciprocalCell(row);
        t.notice = notice()->isVisible();
        return t;
    }

    QAction* classSetAction() const { return control<QAction>("Klassensatz"); }

    // "Klassensatz …", the range typed, "Als PDF speichern …" and the file
    // name typed in the save dialog.
    void saveClassSet(const QString& from, const QString& to, const QString& path)
    {
        WhenShown<ClassSetDialog>([=](ClassSetDialog* dialog) {
            Child<QLineEdit>(dialog, "KlassensatzVon")->setText(from);
            Child<QLineEdit>(dialog, "KlassensatzBis")->setText(to);
            WhenShown<QFileDialog>([=](QFileDialog* files) {
                files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
                QMetaObject::invokeMethod(files, &QDialog::accept);
            });
            QTest::mouseClick(Child<QPushButton>(dialog, "KlassensatzPdf"), Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
        });
        classSetAction()->trigger();
    }
};

TEST_F(ClassSetWindow, MenuAndCtrlKOpenTheGermanDialogWithTheWindowsNumber)
{
    QAction* classSet = classSetAction();
    QAction* print = control<QAction>("BildDrucken");
    EXPECT_EQ(classSet->text(), "Klassensatz …");
    EXPECT_EQ(classSet->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(print->text(), "Bild drucken …");
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // A class set needs no picture first; printing one does.
    EXPECT_TRUE(classSet->isEnabled());
    EXPECT_FALSE(print->isEnabled());

    structureNumberEdit()->setText("12");
    bool seen = false;
    WhenShown<ClassSetDialog>([&](ClassSetDialog* dialog) {
        seen = true;
        auto* from = Child<QLineEdit>(dialog, "KlassensatzVon");
        auto* to = Child<QLineEdit>(dialog, "KlassensatzBis");
        auto* count = Child<QLabel>(dialog, "KlassensatzAnzahl");
        EXPECT_EQ(dialog->windowTitle(), "Klassensatz");
        EXPECT_EQ(from->text(), "12");
        EXPECT_EQ(to->text(), "41");
        EXPECT_EQ(count->text(), "30 Arbeitsblätter");
        auto* solutions = Child<QCheckBox>(dialog, "KlassensatzLoesungen");
        EXPECT_EQ(solutions->text(), "Lösungsblätter anhängen");
        EXPECT_TRUE(solutions->isChecked());
        auto* paper = Child<QComboBox>(dialog, "KlassensatzPapier");
        ASSERT_EQ(paper->count(), 2);
        EXPECT_EQ(paper->itemText(0), "A4");
        EXPECT_EQ(paper->itemText(1), "Letter");
        EXPECT_EQ(paper->currentIndex(), 0);
        // A screen reader hears the paper by its caption and its entry.
        QAccessibleInterface* paperHeard = QAccessible::queryAccessibleInterface(paper);
        EXPECT_EQ(paperHeard->text(QAccessible::Name), "Papierformat");
        EXPECT_EQ(paperHeard->text(QAccessible::Value), "A4");
        ASSERT_NE(paperHeard->textInterface(), nullptr);
        EXPECT_EQ(paperHeard->textInterface()->text(0, 2), "A4");
        EXPECT_EQ(Child<QPushButton>(dialog, "KlassensatzPdf")->text(), "Als PDF speichern …");
        EXPECT_EQ(Child<QPushButton>(dialog, "KlassensatzDrucken")->text(), "Drucken …");
        EXPECT_EQ(Child<QPushButton>(dialog, "KlassensatzAbbrechen")->text(), "Abbrechen");

        // The count follows the typing.
        to->setText("12");
        EXPECT_EQ(count->text(), "1 Arbeitsblatt");
        to->setText("x");
        EXPECT_EQ(count->text(), "");

        // A range that cannot be used is named, and the dialog keeps it.
        for (const auto& [typed, problem] :
             {std::pair{"x", "„x“ bei „bis“ ist keine ganze Zahl."},
              std::pair{"11", "Die erste Strukturnummer (12) ist größer als die letzte (11)."},
              std::pair{"1012", "Ein Klassensatz hat höchstens 1000 Arbeitsblätter; von 12 bis 1012 wären es 1001."}}) {
            to->setText(QString::fromUtf8(typed));
            messages.runMessages.clear();
            QTest::mouseClick(Child<QPushButton>(dialog, "KlassensatzPdf"), Qt::LeftButton);
            EXPECT_EQ(messages.runMessages, std::vector<QString>{QString::fromUtf8(problem)});
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(from->text(), "12");
            EXPECT_EQ(to->text(), QString::fromUtf8(typed));
        }
        QTest::mouseClick(Child<QPushButton>(dialog, "KlassensatzAbbrechen"), Qt::LeftButton);
    });
    QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(seen) << "Ctrl+K opened no dialog";
}

// The menu names Ctrl+K for the class set: it opens the dialog from every
// text field too, the editor of a lattice cell included, and the field keeps
// its text. (Qt binds Ctrl+K to "delete to the end of the line" only on X11,
// not on the platform these tests run on: the end-to-end test presses it in
// the real window.)
TEST_F(ClassSetWindow, CtrlKOpensTheDialogFromEveryTextField)
{
    const auto cellEditor = [this]() -> QLineEdit* {
        cells()->setCurrentCell(0, 0);
        cells()->editItem(cells()->currentItem());
        return cells()->findChild<QLineEdit*>();
    };
    const struct {
        const char* name;
        std::function<QLineEdit*()> field;
    } fields[] = {{"limit", [this] { return limitEdit(); }},
                  {"free text", [this] { return freeTextEdit(); }},
                  {"structure number", [this] { return structureNumberEdit(); }},
                  {"lattice cell's editor", cellEditor}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        // Back from the last dialog, as the window manager brings it back.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QLineEdit* field = f.field();
        ASSERT_NE(field, nullptr);
        field->setText(QStringLiteral("123"));
        field->setFocus();
        field->setCursorPosition(1);
        bool seen = false;
        WhenShown<ClassSetDialog>([&](ClassSetDialog* dialog) {
            seen = true;
            dialog->reject();
        });
        QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
        EXPECT_TRUE(seen) << "Ctrl+K opened no dialog";
        if (!seen)
            return;  // the dialog's watcher would act in the next case
        // The dialog took the focus; the editor of a cell may be closed by now.
        field = f.field();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "123");
    }
}

// The set's save dialog is the picture's, offering PDF alone: a bare
// extension is refused, an existing file replaced only after the German
// question, and a name with another extension gets ".pdf" added.
TEST_F(ClassSetWindow, TheSaveDialogRefusesABareNameAndAsksBeforeReplacing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("satz.pdf"));
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    // Each name typed, the box it brings up (its title and text, and the
    // button pressed) and whether the dialog stays open for another name.
    // The question names the file as the system writes paths (\ on Windows).
    const QString replaceQuestion = "Beugungsbilder|Die Datei „" + QDir::toNativeSeparators(existing) +
                                    "“ gibt es schon.\nSoll sie ersetzt werden?";
    const struct {
        QString typed;
        QString box;
        const char* button;
        bool staysOpen;
    } names[] = {
        {folder.filePath(QStringLiteral(".pdf")),
         "Beugungsbilder|" + QString::fromStdString(expected_text::OnlyAnExtension(".pdf")), "OK", true},
        {folder.filePath(QStringLiteral(".PDF")),
         "Beugungsbilder|" + QString::fromStdString(expected_text::OnlyAnExtension(".PDF")), "OK", true},
        {existing, replaceQuestion, "Abbrechen", true},
        {existing, replaceQuestion, "Ersetzen", false},
    };
    QString title, offered;
    WhenShown<ClassSetDialog>([&](ClassSetDialog* dialog) {
        Child<QLineEdit>(dialog, "KlassensatzVon")->setText(QStringLiteral("1"));
        Child<QLineEdit>(dialog, "KlassensatzBis")->setText(QStringLiteral("1"));
        WhenShown<PictureSaveDialog>([&](PictureSaveDialog* files) {
            title = files->windowTitle();
            offered = files->nameFilters().join(QLatin1Char('|'));
            for (const auto& name : names) {
                SCOPED_TRACE(name.typed.toStdString() + " " + name.button);
                const SaveAnswer answer = SaveAnsweringTheBox(files, name.typed, -1, QString::fromUtf8(name.button));
                EXPECT_EQ(answer.box, name.box);
                EXPECT_EQ(answer.dialogStillOpen, name.staysOpen);
                if (!answer.dialogStillOpen)
                    break;
            }
            if (files->isVisible())
                files->reject();
        });
        QTest::mouseClick(Child<QPushButton>(dialog, "KlassensatzPdf"), Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    classSetAction()->trigger();
    EXPECT_EQ(title, "Klassensatz speichern unter");
    EXPECT_EQ(offered, "PDF-Dokument (*.pdf)");
    EXPECT_TRUE(messages.empty());
    QFile replaced(existing);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_TRUE(replaced.readAll().startsWith("%PDF-"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("satz.pdf")});

    // Another extension is not a type of this dialog: the set is a PDF.
    saveClassSet(QStringLiteral("1"), QStringLiteral("1"), folder.filePath(QStringLiteral("satz.png")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("satz.pdf"), QStringLiteral("satz.png.pdf")}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ClassSetWindow, LeavesTheWindowAsItWasWhetherWrittenOrStopped)
{
    generate();
    ASSERT_TRUE(messages.empty());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const WindowTrace before = trace();

    // A whole set, written.
    const QString written = folder.filePath(QStringLiteral("satz.pdf"));
    saveClassSet(QStringLiteral("1"), QStringLiteral("3"), written);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(trace() == before);

    // Sets that stop with each kind of box; nothing is written.
    const struct {
        const char* name;
        std::function<void()> enter, undo;
        std::vector<QString> runMessages, errorReports;
    } stops[] = {
        {"no group", [&] { groups()->setCurrentIndex(-1); }, [&] { groups()->setCurrentIndex(0); },
         {QString::fromUtf8(expected_text::kNoGroup)}, {}},
        {"a cell", [&] { setCell(0, QStringLiteral("9OO")); }, [&] { setCell(0, QStringLiteral("900")); },
         {QString::fromStdString(expected_text::NotACellNumber("9OO"))}, {}},
        {"limit text", [&] { limitEdit()->setText("0,4"); }, [&] { limitEdit()->setText("0.4"); }, {},
         {QString::fromStdString(expected_text::Reported(expected_text::NotAFloat("0,4")))}},
        {"zero limit", [&] { limitEdit()->setText("0"); }, [&] { limitEdit()->setText("0.4"); }, {},
         {QString::fromStdString(expected_text::Reported(expected_text::kFloatDivisionByZero))}},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name);
        stop.enter();
        WindowTrace entered = trace();
        messages = {};
        const QString path = folder.filePath(QStringLiteral("gestoppt.pdf"));
        saveClassSet(QStringLiteral("1"), QStringLiteral("30"), path);
        EXPECT_EQ(messages.runMessages, stop.runMessages);
        EXPECT_EQ(messages.errorReports, stop.errorReports);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(trace() == entered);
        stop.undo();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("satz.pdf")});

    // A cubic group forces b and c to a in the window's grid when it runs;
    // the set's runs do so on their own copy only.
    selectGroup(QStringLiteral("kubisch"));
    const WindowTrace cubic = trace();
    messages = {};
    saveClassSet(QStringLiteral("5"), QStringLiteral("5"), folder.filePath(QStringLiteral("kubisch.pdf")));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("kubisch.pdf"))));
    EXPECT_TRUE(trace() == cubic);
    EXPECT_EQ(cell(1), "1100");

    // The whole set holds its five pages.
    BEUGUNGSBILDER_SKIP_WITHOUT_PDF_READER();
    const QString info = RunTool(QStringLiteral("pdfinfo"), {written});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +5\\n")))) << info.toStdString();
}

// A long set shows its progress after half a second; "Abbrechen" there ends
// it, and no file is left.
TEST_F(ClassSetWindow, ALongSetShowsItsProgressAndCancellingLeavesNoFile)
{
    chooseHighResolution();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QString label, cancel;
    WhenShown<QProgressDialog>([&](QProgressDialog* progress) {
        shownAfter = clock.elapsed();
        label = progress->labelText();
        cancel = progress->findChild<QPushButton*>()->text();
        progress->cancel();
    });
    clock.start();
    saveClassSet(QStringLiteral("1"), QStringLiteral("1000"), folder.filePath(QStringLiteral("lang.pdf")));
    EXPECT_GE(shownAfter, 500);
    EXPECT_EQ(label, "Der Klassensatz wird erstellt …");
    EXPECT_EQ(cancel, "Abbrechen");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace

}  // namespace beugungsbilder
