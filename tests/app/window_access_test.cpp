// The window for keyboard and screen-reader users, and Qt's own texts in German.
#include "window_fixture.hpp"

#include "app/announce.hpp"
#include "app/program_setup.hpp"
#include "app/up_down.hpp"

#include <QAbstractItemView>
#include <functional>
#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

namespace beugungsbilder {

namespace {

using WindowAccess = WindowTest;

// The control a focused widget belongs to: a radio item stands for its group.
QString ControlOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    if (qobject_cast<const QRadioButton*>(widget))
        return widget->parentWidget()->objectName();
    return widget->objectName();
}

const QStringList kTabOrder = {"Button1",      "StringGrid1", "StringGrid2",  "CheckBox2",   "Button2",
                               "LabeledEdit1", "RadioGroup1", "ComboBox1",    "RadioGroup2", "LabeledEdit2",
                               "RadioGroup3",  "LabeledEdit3", "UpDown1",     "RadioGroup4"};

TEST_F(WindowAccess, TabVisitsEveryControlInOrderAndShiftTabGoesBack)
{
    // A ticked second item must not move its group's stop.
    chooseSolution();
    ASSERT_EQ(ControlOf(QApplication::focusWidget()), "Button1");
    for (int i = 1; i <= kTabOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(ControlOf(QApplication::focusWidget()), kTabOrder[i % kTabOrder.size()]) << "Tab " << i;
        if (auto* item = qobject_cast<QRadioButton*>(QApplication::focusWidget())) {
            EXPECT_TRUE(item->isChecked()) << "Tab " << i << " landed on an item that is not ticked";
        }
    }
    for (int i = kTabOrder.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(ControlOf(QApplication::focusWidget()), kTabOrder[i]) << "Shift+Tab to " << i;
    }
}

TEST_F(WindowAccess, ArrowKeysTickTheNextRadioItemAndEnterPressesButtons)
{
    auto* normal = resolutionItem(0);
    normal->setFocus(Qt::TabFocusReason);
    QTest::keyClick(normal, Qt::Key_Down);
    EXPECT_TRUE(resolutionItem(1)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), resolutionItem(1));

    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                         std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        QGuiApplication::clipboard()->clear();
        auto* button = generateButton();
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, key, modifiers);
        EXPECT_EQ(clipboardImage().size(), QSize(1600, 1000)) << key;
    }
    auto* quit = quitButton();
    quit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(quit, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(WindowAccess, FirstKeysAfterTabLandInTheFirstCell)
{
    QTest::keyClick(generateButton(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cells());
    // Tab from the open editor keeps what was typed and leaves the grid.
    for (char key : std::string("750"))
        QTest::keyClick(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(cell(0), "750");
    EXPECT_EQ(QApplication::focusWidget(), reciprocal());
    // The arrow keys move between the cells; Shift+Tab leaves the grid too.
    cells()->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(cells(), Qt::Key_Down);
    for (char key : std::string("800"))
        QTest::keyClick(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), generateButton());
    EXPECT_EQ(cell(1), "800");
}

TEST_F(WindowAccess, SpinnerIsOneStopAndItsArrowsLeaveTheFocus)
{
    auto* edit = structureNumberEdit();
    UpDown* arrows = spinner();
    for (QToolButton* arrow : arrows->findChildren<QToolButton*>())
        EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus);

    edit->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(arrows->findChildren<QToolButton*>().first(), Qt::LeftButton);
    QTest::mouseClick(form->findChild<QWidget*>("Form1Client"), Qt::LeftButton, {}, QPoint(500, 600));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "3");

    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), arrows);
    QTest::keyClick(arrows, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "2");
}

// Only column 0 of the reciprocal grid ever shows, however the focus or a
// click reaches the grid, and also after runs.
TEST_F(WindowAccess, ReciprocalGridShowsOnlyItsFixedColumn)
{
    QTableWidget* grid = reciprocal();
    auto showsColumnZeroOnly = [grid](const char* after) {
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0) << after;
        EXPECT_EQ(grid->columnViewportPosition(0), 0) << after;
        EXPECT_EQ(grid->columnAt(grid->viewport()->width() - 1), 0) << after;
    };
    auto* axes = axesCheckBox();
    axes->setFocus(Qt::TabFocusReason);
    QTest::keyClick(axes, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    showsColumnZeroOnly("Shift+Tab");
    // The thin strip at the right edge, inside the frame and outside it.
    for (int x : {grid->viewport()->width() - 1, grid->viewport()->width() + 1})
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(x, 70));
    QTest::keyClick(grid, Qt::Key_Right);
    showsColumnZeroOnly("a click at the right edge and Right");
    generate();
    generate();
    showsColumnZeroOnly("two runs");
    EXPECT_EQ(reciprocalCell(0), "0.08386");
}

TEST_F(WindowAccess, GridsShowTheirSixRowsWithTheirCaptionsLevel)
{
    for (const auto& [gridName, panelName] : {std::pair{"StringGrid1", "Panel1"}, std::pair{"StringGrid2", "Panel2"}}) {
        auto* grid = control<QTableWidget>(gridName);
        const QSize shown = grid->viewport()->size();
        EXPECT_EQ(grid->rowViewportPosition(5) + grid->rowHeight(5), shown.height()) << gridName;
        EXPECT_EQ(grid->columnWidth(0), shown.width()) << gridName;
        const QList<QLabel*> captions = control<QWidget>(panelName)->findChildren<QLabel*>();
        ASSERT_EQ(captions.size(), 6);
        for (int row = 0; row < 6; ++row) {
            const QRect cellRect = grid->visualRect(grid->model()->index(row, 0));
            // The row's middle between its grid lines, and the caption's.
            const int rowMiddle = grid->viewport()->mapTo(form.get(), cellRect.topLeft()).y() + (cellRect.height() - 1) / 2;
            const int captionMiddle = captions[row]->mapTo(form.get(), QPoint(0, 0)).y() + captions[row]->height() / 2;
            EXPECT_LE(std::abs(rowMiddle - captionMiddle), 1) << gridName << " row " << row;
        }
    }
}

QString AccessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST_F(WindowAccess, EveryFocusStopAndEveryCellIsNamedByItsCaption)
{
    const std::map<QString, QString> names = {
        {"Button1", "Bilder generieren"},
        {"StringGrid1", "Gitterparameter"},
        {"StringGrid2", "reziproke Gitterparameter"},
        {"CheckBox2", "Achsen zeichnen"},
        {"Button2", "Programm beenden"},
        {"LabeledEdit1", "max. sin(Theta)/Lambda"},
        // Read as a German voice should: decimal comma, unit, element.
        {"RadioGroup1Item0", "70,926 Pikometer, Molybdän K alpha 1"},
        {"RadioGroup1Item1", "154,051 Pikometer, Kupfer K alpha 1"},
        {"RadioGroup2Item0", "normal"},
        {"RadioGroup2Item1", "hoch"},
        {"LabeledEdit2", "freier Text"},
        {"RadioGroup3Item0", "Aufgabe"},
        {"RadioGroup3Item1", "Lösung"},
        {"LabeledEdit3", "Struktur (= Parametersatz) Nr."},
        {"UpDown1", "Struktur (= Parametersatz) Nr."},
        {"RadioGroup4Item0", "hk0, h0L, 0kL"},
        {"RadioGroup4Item1", "hk1, h1L, 1kL"},
    };
    // Every widget that can take the focus at all is in the table; radio
    // items are also heard with their group's caption.
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(form.get()) || !widget->isEnabled())
            continue;
        if (widget->parentWidget() && qobject_cast<QAbstractItemView*>(widget->parentWidget()->parentWidget()))
            continue;  // a grid's viewport, which gives the focus to its grid
        if (widget->objectName() == "ComboBox1") {
            // Named by what it picks (Qt on Linux would name it by its
            // entry); the entry is its value and its text, read symbol by
            // symbol, and the group box's caption is heard on entering it.
            QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(widget);
            EXPECT_EQ(combo->text(QAccessible::Name), "Raumgruppe");
            EXPECT_EQ(combo->text(QAccessible::Value), "monoklin, Nummer 3, P 1 2 1");
            ASSERT_NE(combo->textInterface(), nullptr);
            EXPECT_EQ(combo->textInterface()->text(0, combo->textInterface()->characterCount()),
                      "monoklin, Nummer 3, P 1 2 1");
            EXPECT_EQ(combo->parent()->text(QAccessible::Name), "Kristallsystem, Raumgruppe (Nr., Symbol)");
            continue;
        }
        const auto name = names.find(widget->objectName());
        ASSERT_NE(name, names.end()) << "unnamed focus stop " << widget->metaObject()->className() << " "
                                     << widget->objectName().toStdString();
        EXPECT_EQ(AccessibleName(widget), name->second) << widget->objectName().toStdString();
        if (qobject_cast<QRadioButton*>(widget)) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->parent()->text(QAccessible::Name),
                      qobject_cast<QGroupBox*>(widget->parentWidget())->title());
        }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(spinner())->role(), QAccessible::SpinBox);

    generate();
    const struct {
        const char* grid;
        QStringList names;
    } grids[] = {
        {"StringGrid1", {"a 900 Pikometer", "b 1100 Pikometer", "c 1350 Pikometer", "Alpha 90,0 Grad",
                         "Beta 110,0 Grad", "Gamma 90,0 Grad"}},
        {"StringGrid2", {"a Stern 0,08386", "b Stern 0,06448", "c Stern 0,05591", "Alpha Stern 90,0 Grad",
                         "Beta Stern 70,0 Grad", "Gamma Stern 90,0 Grad"}},
    };
    const QStringList rowHeaders[] = {{"a", "b", "c", "Alpha", "Beta", "Gamma"},
                                      {"a Stern", "b Stern", "c Stern", "Alpha Stern", "Beta Stern", "Gamma Stern"}};
    for (int g = 0; g < 2; ++g) {
        const auto& grid = grids[g];
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(control<QTableWidget>(grid.grid))->tableInterface();
        ASSERT_NE(table, nullptr);
        // One column of six cells, each reachable, each row headed by its caption.
        EXPECT_EQ(table->columnCount(), 1) << grid.grid;
        EXPECT_EQ(table->rowCount(), 6) << grid.grid;
        for (int row = 0; row < 6; ++row) {
            QAccessibleInterface* cell = table->cellAt(row, 0);
            EXPECT_EQ(cell->text(QAccessible::Name), grid.names[row]) << grid.grid << " " << row;
            EXPECT_TRUE(cell->state().focusable) << grid.grid << " " << row;
            EXPECT_EQ(control<QTableWidget>(grid.grid)->model()->headerData(row, Qt::Vertical).toString(),
                      rowHeaders[g][row])
                << grid.grid << " " << row;
        }
        EXPECT_EQ(control<QTableWidget>(grid.grid)->model()->headerData(0, Qt::Horizontal).toString(), "")
            << grid.grid << ": its one column is not numbered";
    }
    // The caption panels are plain panes, not windows.
    for (const char* panel : {"Panel1", "Panel2"})
        EXPECT_NE(QAccessible::queryAccessibleInterface(control<QWidget>(panel))->role(), QAccessible::Border) << panel;
    // The picture says what it shows.
    EXPECT_EQ(image()->accessibleDescription(), "Aufgabe: Ebenen hk0, h0L, 0kL, Raumgruppe verborgen");
    chooseSolution();
    generate();
    EXPECT_EQ(image()->accessibleDescription(),
              "Lösung: Ebenen hk0, h0L, 0kL, Struktur Nummer 1, monoklin, Nummer 3, P 1 2 1");
    // The limit's number is also described with its decimal comma.
    EXPECT_EQ(limitEdit()->accessibleDescription(), "0,4");
    // A number that a German voice reads right is not said a second time.
    limitEdit()->setText(QStringLiteral("1"));
    emit limitEdit()->editingFinished();
    EXPECT_EQ(limitEdit()->accessibleDescription(), "");
    // The editor that opens in a cell keeps the caption.
    cells()->setFocus(Qt::TabFocusReason);
    cells()->setCurrentCell(4, 0);
    QTest::keyClick(QApplication::focusWidget(), '1');
    EXPECT_EQ(AccessibleName(QApplication::focusWidget()), "Beta in Grad");

    // The clipboard notice is a notification, which screen readers speak
    // when it shows (the end-to-end test hears it after every run).
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(notice());
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name), "Bilder in der Zwischenablage!");
}

// A screen reader reads an edit's line run by run of its text attributes,
// from the first run's start to the last run's end, as Orca does; runs
// that do not cover the text lose characters ("0.4" heard as "0.").
QString ReadRunByRun(QAccessibleTextInterface* text)
{
    int first = -1;
    int last = 0;
    for (int offset = 0; offset < text->characterCount();) {
        int start = 0;
        int end = 0;
        text->attributes(offset, &start, &end);
        if (first < 0)
            first = std::max(start, offset);
        last = end;
        offset = std::max(end, offset + 1);
    }
    return first < 0 ? QString() : text->text(first, last);
}

TEST_F(WindowAccess, EditsTellTheWordAtTheCaretAndHideAPasswordsWords)
{
    freeTextEdit()->setText(QStringLiteral("Probe sieben"));
    freeTextEdit()->setCursorPosition(8);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(freeTextEdit())->textInterface();
    ASSERT_NE(text, nullptr);
    int start = 0, end = 0;
    // -2 stands for the caret, which is inside "sieben" (characters 6 to 12).
    EXPECT_EQ(text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), QStringLiteral("sieben"));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 12);

    freeTextEdit()->setEchoMode(QLineEdit::Password);
    for (const auto& read : {&QAccessibleTextInterface::textAtOffset, &QAccessibleTextInterface::textBeforeOffset,
                             &QAccessibleTextInterface::textAfterOffset}) {
        start = end = 0;
        EXPECT_EQ((text->*read)(3, QAccessible::WordBoundary, &start, &end), QString());
        EXPECT_EQ(start, -1);
        EXPECT_EQ(end, -1);
    }
    freeTextEdit()->setEchoMode(QLineEdit::Normal);
}

TEST_F(WindowAccess, EditsAreReadToTheirLastCharacter)
{
    freeTextEdit()->setText(QStringLiteral("Probe 7"));
    const struct {
        const char* what;
        std::function<QWidget*()> edit;
        QString heard;
    } cases[] = {
        {"the limit", [this] { return limitEdit(); }, "0.4"},
        {"the structure number", [this] { return structureNumberEdit(); }, "1"},
        {"the free text", [this] { return freeTextEdit(); }, "Probe 7"},
        {"the editor in a cell", [this] {
             cells()->setFocus(Qt::TabFocusReason);
             cells()->setCurrentCell(4, 0);
             QTest::keyClick(cells(), Qt::Key_F2);
             return QApplication::focusWidget();
         }, "110.0"},
    };
    // The group list's entry, said symbol by symbol, is read whole as well,
    // and a review of the window finds it where the box is.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(groups());
    EXPECT_EQ(ReadRunByRun(list->textInterface()), "monoklin, Nummer 3, P 1 2 1");
    for (int offset : {0, 26}) {
        const QPoint middle = list->textInterface()->characterRect(offset).center();
        EXPECT_TRUE(groups()->rect().contains(groups()->mapFromGlobal(middle))) << offset;
    }
    for (const auto& c : cases) {
        QWidget* edit = c.edit();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(edit)) << c.what;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        ASSERT_NE(accessible->textInterface(), nullptr) << c.what;
        EXPECT_EQ(ReadRunByRun(accessible->textInterface()), c.heard) << c.what;
        EXPECT_EQ(accessible->text(QAccessible::Value), c.heard) << c.what;
        EXPECT_EQ(accessible->role(), QAccessible::EditableText) << c.what;
        EXPECT_TRUE(accessible->state().editable) << c.what;
        ASSERT_NE(accessible->editableTextInterface(), nullptr) << c.what;
    }
    // A screen reader can still type into an edit and select in it.
    QAccessibleInterface* limit = QAccessible::queryAccessibleInterface(limitEdit());
    limit->editableTextInterface()->replaceText(0, 3, QStringLiteral("0.25"));
    EXPECT_EQ(limitEdit()->text(), "0.25");
    limit->textInterface()->setSelection(0, 2, 4);
    EXPECT_EQ(limitEdit()->selectedText(), "25");
    int start = 0;
    int end = 0;
    limit->textInterface()->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(2, 4));
    // The characters stand where they are drawn, one after the other.
    const QRect zero = limit->textInterface()->characterRect(0);
    const QRect point = limit->textInterface()->characterRect(1);
    EXPECT_TRUE(limitEdit()->rect().contains(limitEdit()->mapFromGlobal(zero.center()))) << zero.x();
    EXPECT_GT(point.x(), zero.x());
    EXPECT_EQ(limit->textInterface()->offsetAtPoint(point.center()), 1);
}

// Orca says a radio group's caption once, as the box the item stands in;
// a label relation to the same box would have it said twice.
TEST_F(WindowAccess, RadioItemsAreHeardInTheirBoxWithoutASecondLabel)
{
    for (QRadioButton* item : form->findChildren<QRadioButton*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        const auto* box = qobject_cast<QGroupBox*>(item->parentWidget());
        ASSERT_NE(box, nullptr) << item->objectName().toStdString();
        EXPECT_EQ(accessible->parent()->object(), box);
        EXPECT_TRUE(accessible->relations(QAccessible::Label).isEmpty()) << item->objectName().toStdString();
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
        EXPECT_EQ(accessible->state().checked, item->isChecked()) << item->objectName().toStdString();
    }
    // Toggling through the screen reader ticks the item.
    QAccessibleInterface* solution = QAccessible::queryAccessibleInterface(presentationItem(1));
    ASSERT_TRUE(solution->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    solution->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(presentationItem(1)->isChecked());
    EXPECT_TRUE(solution->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(presentationItem(0))->state().checked);
}

TEST_F(WindowAccess, ChangesWhereTheFocusStaysAreAnnounced)
{
    // What the window's announcer said last (a screen reader hears it as a
    // notification that shows).
    const auto announced = [this] {
        const auto* announcer = form->findChild<Announcer*>();
        return announcer ? announcer->text() : QString();
    };
    // Up in the structure number's edit steps the number and says it.
    structureNumberEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(structureNumberEdit(), Qt::Key_Up);
    EXPECT_EQ(announced(), "Nummer 2");
    // The spinner's value is the number in the edit, also a typed one.
    structureNumberEdit()->setText(QStringLiteral("7"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(spinner())->text(QAccessible::Value), "7");
    // Down on the closed group list says the new group, symbol by symbol.
    groups()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(groups(), Qt::Key_Down);
    EXPECT_EQ(announced(), "monoklin, Nummer 4, P 1 21 1");
    // An orthorhombic group forces α, β and γ: only β changes here.
    generateButton()->setFocus(Qt::TabFocusReason);
    selectGroup(QStringLiteral("orthorhombisch   16"));
    EXPECT_EQ(announced(), "monoklin, Nummer 4, P 1 21 1") << "a change away from the focus is not said";
    generate();
    EXPECT_EQ(announced(), "Gitterparameter angepasst: Beta 90,0 Grad");
    EXPECT_EQ(cell(4), "90.0");
    // An arrow key at a grid's edge says the current cell again.
    reciprocal()->setFocus(Qt::TabFocusReason);
    reciprocal()->setCurrentCell(5, 0);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}) {
        QTest::keyClick(reciprocal(), key);
        EXPECT_EQ(announced(), "Gamma Stern 90,0 Grad") << key;
    }
    QTest::keyClick(reciprocal(), Qt::Key_Up);
    EXPECT_EQ(reciprocal()->currentRow(), 4);
    EXPECT_EQ(announced(), "Gamma Stern 90,0 Grad") << "a move is said by Qt itself";
}

// After a message the focus is on the input that the run stopped on; a
// run that stops after reading its inputs leaves the focus where it was.
TEST_F(WindowAccess, TheRejectedInputTakesTheFocusAfterTheMessage)
{
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* focused;
        int currentRow;  // of the lattice grid, or -1
    };
    const Case cases[] = {
        {"a limit with a decimal comma", [this] { limitEdit()->setText("0,4"); }, "LabeledEdit1", -1},
        {"no group", [this] { groups()->setCurrentIndex(-1); }, "ComboBox1", -1},
        {"β with a decimal comma", [this] { setCell(4, "90,0"); }, "StringGrid1", 4},
        {"b with a letter", [this] { setCell(1, "1100a"); }, "StringGrid1", 1},
        // Read, but the reciprocal cell divides by zero: the grid, as it was.
        {"β zero", [this] { setCell(4, "0"); }, "StringGrid1", 0},
        {"nothing wrong", [] {}, "Button1", -1},
    };
    for (const Case& c : cases) {
        SetUp();
        cells()->setCurrentCell(0, 0);
        c.spoil();
        generateButton()->setFocus(Qt::TabFocusReason);
        generate();
        ASSERT_NE(QApplication::focusWidget(), nullptr) << c.what;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focused) << c.what;
        if (c.currentRow >= 0) {
            EXPECT_EQ(cells()->currentRow(), c.currentRow) << c.what;
        }
    }
}

TEST_F(WindowAccess, ArrowKeysInTheLatticeGridMoveWithoutOpeningAnEditor)
{
    cells()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cells(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), cells());
    EXPECT_EQ(cells()->currentRow(), 1);
    QTest::keyClick(cells(), '7');
    EXPECT_NE(QApplication::focusWidget(), cells()) << "typing opens the editor";
}

TEST_F(WindowAccess, GroupListDropsDownFifteenLinesAndScrolls)
{
    QComboBox* combo = groups();
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->sizeHintForRow(0), 15);
    EXPECT_EQ(list->viewport()->height(), 15 * 15);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    combo->hidePopup();
}

TEST_F(WindowAccess, QtsOwnTextsAreGermanAndTheWindowHasItsIcon)
{
    ASSERT_TRUE(InstallGermanQtTexts());
    std::unique_ptr<QMenu> menu(freeTextEdit()->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts += action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    for (const char* german : {"Rückgängig", "Ausschneiden", "Kopieren", "Einfügen", "Alles auswählen"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(german))) << german << " in " << texts.join(", ").toStdString();

    EXPECT_FALSE(form->windowIcon().pixmap(32).isNull());
}

}  // namespace

}  // namespace beugungsbilder
