#pragma once
// The program's one window: every input of a run, the two command buttons,
// the reciprocal-cell grid, the last picture and the clipboard notice. It
// builds and wires its widgets; the run itself lives in generation_run.

#include "app/message_sink.hpp"
#include "app/run_controls.hpp"
#include "app/run_state.hpp"

#include <QMainWindow>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace beugungsbilder {

class ClipboardNotice;
class UpDown;

class TForm1 : public QMainWindow, private RunControls {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Tests capture the messages instead of blocking on modal boxes.
    void setMessageSink(MessageSink* sink) { messages = sink; }
    const RunState& runState() const { return state; }

    // The handlers, public so that tests can raise them as the toolkit would.
    void FormActivate();
    void Button1Click();
    void Button2Click();

protected:
    bool event(QEvent* event) override;

private:
    void InitializeForm();
    // The builders, called in the order the controls stand in the window's
    // child list (which screen readers follow).
    void buildControls();
    void buildPicture();
    void buildClipboardNotice();
    void buildLatticeBox();
    void buildGroupListBox();
    void buildStructureNumber();
    void addPictureActions();
    void setTabOrderOfControls();
    void fitClientToControls();
    void reportError(const std::exception& error);
    void focusRejectedInput();
    CellTexts shownLatticeCells() const;
    // The default cells, written without telling anyone of a change.
    void writeLatticeCells(const CellTexts& cells);
    void copyShownPicture();

    // RunControls
    int wavelengthIndex() const override;
    int resolutionIndex() const override;
    int presentationIndex() const override;
    int layerIndex() const override;
    bool axesChecked() const override;
    std::string limitText() const override;
    std::string structureNumberText() const override;
    std::string freeText() const override;
    int selectedGroup() const override;
    std::string groupItem(int index) const override;
    CellTexts latticeCells() const override;
    void setLatticeCells(const CellTexts& cells) override;
    void setReciprocalCells(const CellTexts& cells) override;
    void showPicture(const QImage& picture) override;
    void putOnClipboard(const QImage& picture) override;
    void showClipboardNotice() override;

    RunState state;
    MessageBoxSink messageBoxes{this};
    MessageSink* messages = &messageBoxes;
    bool activated = false;
    // The input that the run is reading, which takes the focus when the run
    // stops on it; the readers are const, hence mutable.
    mutable QWidget* inputBeingRead = nullptr;

    // The controls by purpose; each keeps the object name it has always had
    // (Image1, Button1, …), by which tests and screen readers may find it.
    QScrollArea* scrollArea = nullptr;
    QWidget* client = nullptr;  // the scrolled area that holds every control
    QLabel* pictureLabel = nullptr;
    ClipboardNotice* clipboardNotice = nullptr;
    QPushButton* generateButton = nullptr;
    QPushButton* quitButton = nullptr;
    QTableWidget* latticeGrid = nullptr;
    QTableWidget* reciprocalGrid = nullptr;
    QCheckBox* axesCheckBox = nullptr;
    QComboBox* groupList = nullptr;
    QLineEdit* limitEdit = nullptr;
    QLineEdit* freeTextEdit = nullptr;
    QLineEdit* structureNumberEdit = nullptr;
    UpDown* structureNumberSpinner = nullptr;
    QButtonGroup* wavelengthGroup = nullptr;
    QButtonGroup* resolutionGroup = nullptr;
    QButtonGroup* presentationGroup = nullptr;
    QButtonGroup* layerGroup = nullptr;

    // The picture's context menu; Ctrl+S saves from anywhere in the window.
    QAction* copyPictureAction = nullptr;
    QAction* savePictureAction = nullptr;
    QAction* printPictureAction = nullptr;  // Ctrl+P; "Klassensatz …" (Ctrl+K) is always on
    QString saveFolder;  // where the last save went, while the program runs
};

}  // namespace beugungsbilder
