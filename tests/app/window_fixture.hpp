/*
 * Gives each test a fresh main window that is shown and active before the test body runs, with its
 * messages recorded in memory rather than shown, so that a run never waits on a dialog. Every
 * helper finds its control anew through a typed lookup by object name and throws when nothing of
 * that kind carries the name. Radio items are found by joining their group's name, "Item" and an
 * index. Grid cells are read and written through column 0 only. Runs are started by a mouse click
 * on the generate button, as a user would.
 */
#pragma once
// A shown, activated main window whose message boxes are captured instead of
// blocking, with helpers to reach its controls by name as a user sees them.

#include "app/main_window.hpp"
#include "app/message_sink.hpp"
#include "app/up_down.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Failing comparisons of Qt's strings print the text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace beugungsbilder {

// Keeps each run message and each error report in arrival order, in separate vectors; empty() is
// true only when neither kind has arrived.
struct CapturedMessages : MessageSink {
    std::vector<QString> runMessages;
    std::vector<QString> errorReports;
    void showRunMessage(const QString& text) override { runMessages.push_back(text); }
    void showErrorReport(const QString& text) override { errorReports.push_back(text); }
    bool empty() const { return runMessages.empty() && errorReports.empty(); }
};

class WindowTest : public ::testing::Test {
protected:
    // Tests may call SetUp again to start over; assigning the new window to form destroys the
    // previous one.
    void SetUp() override
    {
        // Cleared first, so that an image read from the clipboard can only come from a run made in
        // this test.
        QGuiApplication::clipboard()->clear();
        form = std::make_unique<TForm1>();
        // The sink is set before the window is shown, so no run can report to a dialog. form holds
        // a pointer to messages, which outlives it because members are destroyed in reverse order
        // of declaration.
        form->setMessageSink(&messages);
        form->show();
        form->activateWindow();
        // Key clicks and focus checks need the window to be active; on failure ASSERT_TRUE returns
        // from SetUp.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A control by its name; a missing one fails the test (Google Test
    // reports the exception) instead of crashing the whole suite.
    template <typename T>
    T* control(const char* name) const
    {
        // findChild searches all descendants; a widget with the right name but another type yields
        // null, which is why the message says "of the expected kind".
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(std::string("the window has no control ") + name + " of the expected kind");
        return found;
    }

    // The controls by what they are for.
    QComboBox* groups() const { return control<QComboBox>("ComboBox1"); }
    QTableWidget* cells() const { return control<QTableWidget>("StringGrid1"); }
    QTableWidget* reciprocal() const { return control<QTableWidget>("StringGrid2"); }
    QLabel* image() const { return control<QLabel>("Image1"); }
    QLabel* notice() const { return control<QLabel>("Label13"); }
    QPushButton* generateButton() const { return control<QPushButton>("Button1"); }
    QPushButton* quitButton() const { return control<QPushButton>("Button2"); }
    QLineEdit* limitEdit() const { return control<QLineEdit>("LabeledEdit1"); }
    QLineEdit* freeTextEdit() const { return control<QLineEdit>("LabeledEdit2"); }
    QLineEdit* structureNumberEdit() const { return control<QLineEdit>("LabeledEdit3"); }
    UpDown* spinner() const { return control<UpDown>("UpDown1"); }
    QCheckBox* axesCheckBox() const { return control<QCheckBox>("CheckBox2"); }
    // The four radio groups are reached by item index; for example presentationItem(1) looks up
    // "RadioGroup3Item1".
    QRadioButton* wavelengthItem(int i) const { return radioItem("RadioGroup1", i); }
    QRadioButton* resolutionItem(int i) const { return radioItem("RadioGroup2", i); }
    QRadioButton* presentationItem(int i) const { return radioItem("RadioGroup3", i); }
    QRadioButton* layerItem(int i) const { return radioItem("RadioGroup4", i); }

    // These tick an item directly in code, with no key or mouse event involved.
    void chooseCopper() { wavelengthItem(1)->setChecked(true); }
    void chooseHighResolution() { resolutionItem(1)->setChecked(true); }
    void chooseSolution() { presentationItem(1)->setChecked(true); }
    void chooseFirstLayers() { layerItem(1)->setChecked(true); }

    // The cell helpers reach the item itself and do not go through an editor, as typing would.
    QString cell(int row) const { return gridItem(cells(), row)->text(); }
    void setCell(int row, const QString& text) { gridItem(cells(), row)->setText(text); }
    QString reciprocalCell(int row) const { return gridItem(reciprocal(), row)->text(); }

    void selectGroup(const QString& prefixAndNumber)
    {
        // The prefix has to include the list's padding: "orthorhombisch   16" matches the item
        // "orthorhombisch   16 P222    ". Only the first match is used.
        const int index = groups()->findText(prefixAndNumber, Qt::MatchStartsWith);
        // When nothing matches, ASSERT_GE returns before the index is changed.
        ASSERT_GE(index, 0) << prefixAndNumber.toStdString();
        groups()->setCurrentIndex(index);
    }

    // Item i of the radio group, by the group's object name.
    QRadioButton* radioItem(const char* group, int i) const
    {
        return control<QRadioButton>((std::string(group) + "Item" + std::to_string(i)).c_str());
    }

    // Throws when the grid has no item in that row, whether the row lies outside the grid or the
    // cell was never filled.
    static QTableWidgetItem* gridItem(QTableWidget* grid, int row)
    {
        QTableWidgetItem* item = grid->item(row, 0);
        if (!item)
            throw std::runtime_error(grid->objectName().toStdString() + " has no cell in row " + std::to_string(row));
        return item;
    }

    // Goes through the button's click handling rather than through a call into the window.
    void generate() { QTest::mouseClick(generateButton(), Qt::LeftButton); }

    QImage clipboardImage() const { return QGuiApplication::clipboard()->image(); }

    // Declared before form so that it is destroyed after form, which keeps a pointer to it.
    CapturedMessages messages;
    std::unique_ptr<TForm1> form;
};

}  // namespace beugungsbilder
