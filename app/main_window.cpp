#include "app/main_window.hpp"

#include "app/announce.hpp"
#include "app/captioned_grid.hpp"
#include "app/class_set_dialog.hpp"
#include "app/clipboard_notice.hpp"
#include "app/control_setup.hpp"
#include "app/generation_run.hpp"
#include "app/line_edit_access.hpp"
#include "app/picture_save_dialog.hpp"
#include "app/printing.hpp"
#include "app/program_name.hpp"
#include "app/program_setup.hpp"
#include "app/radio_item_access.hpp"
#include "app/spoken_combo.hpp"
#include "app/spoken_forms.hpp"
#include "app/up_down.hpp"
#include "app/wavelength_choices.hpp"
#include "app/window_defaults.hpp"
#include "catalogue/group_list.hpp"
#include "catalogue/space_group_table.hpp"
#include "core/number_readers.hpp"
#include "core/run_errors.hpp"
#include "render/fonts.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>

#include <algorithm>

namespace beugungsbilder {

namespace {

// Where each control sits: left, top, width and height in pixels of the
// client area, or of its group box for the controls inside one. The name is
// the control's object name.
struct Placement {
    const char* name;
    int left, top, width, height;
};

constexpr struct WindowLayout {
    QRect frame{187, 139, 859, 725};  // an outer size of 875 × 764 with the usual frame
    Placement picture{"Image1", 24, 216, 209, 169};
    Placement clipboardNotice{"Label13", 648, 173, 206, 20};
    Placement generateButton{"Button1", 648, 13, 105, 65};
    Placement quitButton{"Button2", 760, 13, 97, 65};
    Placement latticeBox{"GroupBox1", 328, 8, 305, 187};
    Placement latticeGrid{"StringGrid1", 89, 18, 65, 142};         // in the lattice box
    Placement latticeCaptions{"Panel1", 3, 15, 81, 153};            // in the lattice box
    Placement reciprocalGrid{"StringGrid2", 227, 18, 65, 142};      // in the lattice box
    Placement reciprocalCaptions{"Panel2", 180, 15, 49, 153};       // in the lattice box
    Placement axesCheckBox{"CheckBox2", 189, 162, 105, 17};         // in the lattice box
    Placement groupListBox{"GroupBox2", 8, 8, 313, 49};
    Placement groupList{"ComboBox1", 8, 16, 297, 23};               // in the group-list box
    Placement limitEdit{"LabeledEdit1", 200, 144, 49, 21};
    Placement freeTextEdit{"LabeledEdit2", 56, 174, 264, 21};
    Placement structureNumberEdit{"LabeledEdit3", 8, 144, 33, 21};
    Placement structureNumberSpinner{"UpDown1", 41, 144, 15, 21};
    Placement wavelengthBox{"RadioGroup1", 8, 64, 145, 57};
    Placement resolutionBox{"RadioGroup2", 648, 98, 73, 57};
    Placement presentationBox{"RadioGroup3", 760, 98, 97, 57};
    Placement layerBox{"RadioGroup4", 200, 64, 121, 57};
} kLayout;

constexpr int kCaptionGap = 3;  // between an edit and its caption
constexpr int kGroupListLines = 15;
constexpr int kGroupListItemHeight = 15;
// Radio items: inset from the box's left edge, top of the first item, and
// what the box keeps free of items (its caption and bottom edge).
constexpr int kRadioItemLeft = 8;
constexpr int kRadioItemTop = 16;
constexpr int kRadioItemRightInset = 12;
constexpr int kRadioBoxFrameHeight = 20;
constexpr int kStructureNumberMinimum = 1;
constexpr int kStructureNumberMaximum = 1000;

// The reciprocal lengths are scaled by the wavelength: pure numbers.
const RowCaptions kLatticeCaptions = {{{"Label1", "a/pm", 45, "a", "Pikometer"},
                                       {"Label2", "b/pm", 46, "b", "Pikometer"},
                                       {"Label3", "c/pm", 47, "c", "Pikometer"},
                                       {"Label4", "Alpha/Grad", 18, "Alpha", "Grad"},
                                       {"Label5", "Beta/Grad", 23, "Beta", "Grad"},
                                       {"Label6", "Gamma/Grad", 9, "Gamma", "Grad"}}};
const RowCaptions kReciprocalCaptions = {{{"Label7", "a*", 31, "a Stern", ""},
                                          {"Label8", "b*", 31, "b Stern", ""},
                                          {"Label9", "c*", 31, "c Stern", ""},
                                          {"Label10", "Alpha*", 8, "Alpha Stern", "Grad"},
                                          {"Label11", "Beta*", 14, "Beta Stern", "Grad"},
                                          {"Label12", "Gamma*", 0, "Gamma Stern", "Grad"}}};

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

template <typename Widget>
Widget* Place(Widget* widget, const Placement& place)
{
    widget->setObjectName(QString::fromLatin1(place.name));
    widget->setGeometry(place.left, place.top, place.width, place.height);
    return widget;
}

enum class CaptionSide { Above, Left };

// An edit with its caption above or to its left, the caption being the
// edit's buddy so that screen readers announce the edit by it.
QLineEdit* CaptionedEdit(QWidget* parent, const Placement& place, const QString& caption, CaptionSide side,
                         const QString& text)
{
    auto* edit = Place(new QLineEdit(text, parent), place);
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(place.name) + QStringLiteral("Caption"));
    label->adjustSize();
    label->setMargin(0);
    if (side == CaptionSide::Left)
        label->move(std::max(0, place.left - kCaptionGap - label->width()),
                    place.top + (place.height - label->height()) / 2);
    else
        label->move(place.left, place.top - kCaptionGap - label->height());
    label->setBuddy(edit);
    edit->setAccessibleName(caption);
    return edit;
}

// A group box of radio items, each item's index being its id in the returned
// group, item 0 ticked.
QButtonGroup* RadioGroup(QWidget* parent, const Placement& place, const QString& caption, const QStringList& items)
{
    auto* box = Place(new QGroupBox(caption, parent), place);
    auto* buttons = new QButtonGroup(box);
    const int itemHeight = (place.height - kRadioBoxFrameHeight) / static_cast<int>(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], box);
        item->setObjectName(QString::fromLatin1(place.name) + QStringLiteral("Item%1").arg(i));
        item->setGeometry(kRadioItemLeft, kRadioItemTop + i * itemHeight, place.width - kRadioItemRightInset,
                          itemHeight);
        buttons->addButton(item, i);
    }
    buttons->button(0)->setChecked(true);
    return buttons;
}

QStringList WavelengthItems()
{
    QStringList items;
    for (const WavelengthChoice& choice : kWavelengthChoices)
        items += QString::fromUtf8(choice.item);
    return items;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kProgramName);
    setWindowIcon(ProgramIcon());
    setFont(QFont(QString::fromLatin1(kWindowFontName), 8));
    // Every edit and radio item of the program, also those of its dialogs,
    // meets a screen reader through the interfaces of its own.
    InstallLineEditAccess();
    InstallRadioItemAccess();
    buildControls();
    setTabOrderOfControls();
    resize(kLayout.frame.size());
    move(kLayout.frame.topLeft());
    generateButton->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("Form1Scroll"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setBackgroundRole(QPalette::Button);
    // Only the controls take the focus: a click on an empty part of the
    // window leaves it where it was.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(scrollArea);
    client = new QWidget(scrollArea);
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setBackgroundRole(QPalette::Button);
    client->setAutoFillBackground(true);

    buildPicture();
    buildClipboardNotice();
    generateButton = Place(new QPushButton(QStringLiteral("Bilder generieren"), client), kLayout.generateButton);
    // Enter presses the focused button, as Space does.
    generateButton->setAutoDefault(true);
    buildLatticeBox();
    quitButton = Place(new QPushButton(QStringLiteral("Programm beenden"), client), kLayout.quitButton);
    quitButton->setAutoDefault(true);
    limitEdit = CaptionedEdit(client, kLayout.limitEdit, QStringLiteral("max. sin(Theta)/Lambda"), CaptionSide::Above,
                              QString::fromLatin1(kDefaultLimitText));
    DescribeNumberEdit(limitEdit);
    wavelengthGroup = RadioGroup(client, kLayout.wavelengthBox, QStringLiteral("Wellenlänge"), WavelengthItems());
    for (std::size_t i = 0; i < kWavelengthChoices.size(); ++i)
        wavelengthGroup->button(static_cast<int>(i))->setAccessibleName(QString::fromUtf8(kWavelengthChoices[i].spoken));
    buildGroupListBox();
    resolutionGroup = RadioGroup(client, kLayout.resolutionBox, QStringLiteral("Auflösung"),
                                 {QStringLiteral("normal"), QStringLiteral("hoch")});
    freeTextEdit = CaptionedEdit(client, kLayout.freeTextEdit, QStringLiteral("freier Text"), CaptionSide::Left, QString());
    freeTextEdit->setMaxLength(kFreeTextMaxLength);
    presentationGroup = RadioGroup(client, kLayout.presentationBox, QStringLiteral("Darstellung als"),
                                   {QStringLiteral("Aufgabe"), QStringLiteral("Lösung")});
    buildStructureNumber();
    layerGroup = RadioGroup(client, kLayout.layerBox, QStringLiteral("Ebenen generieren ..."),
                            {QStringLiteral("hk0, h0L, 0kL"), QStringLiteral("hk1, h1L, 1kL")});

    connect(generateButton, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(quitButton, &QPushButton::clicked, this, &TForm1::Button2Click);
    addPictureActions();

    fitClientToControls();
    scrollArea->setWidget(client);
}

void TForm1::buildPicture()
{
    pictureLabel = Place(new QLabel(client), kLayout.picture);
    pictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Screen readers add the role, "Bild", to the name.
    pictureLabel->setAccessibleName(QStringLiteral("Beugungsbild"));
}

// Black on yellow, hidden until a run has put its picture on the clipboard.
void TForm1::buildClipboardNotice()
{
    clipboardNotice = Place(new ClipboardNotice(client), kLayout.clipboardNotice);
    clipboardNotice->setFont(QFont(QString::fromLatin1(kWindowFontName), 12));
    clipboardNotice->setBackgroundRole(QPalette::Window);
    clipboardNotice->setAutoFillBackground(true);
    QPalette yellow = clipboardNotice->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    yellow.setColor(QPalette::WindowText, Qt::black);
    clipboardNotice->setPalette(yellow);
    clipboardNotice->hide();
}

// "Gitterparameter": the direct cell to type, the reciprocal cell a run
// writes, and "Achsen zeichnen".
void TForm1::buildLatticeBox()
{
    auto* box = Place(new QGroupBox(QStringLiteral("Gitterparameter"), client), kLayout.latticeBox);
    latticeGrid = Place(CaptionedGrid(box, kLatticeCaptions), kLayout.latticeGrid);
    latticeGrid->setAccessibleName(QStringLiteral("Gitterparameter"));
    // Typing, F2 or a click opens a cell's editor; moving between the cells
    // does not, so that a screen reader names each cell it reaches (in an
    // editor it hears only the number).
    latticeGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    AddRowCaptions(Place(new QWidget(box), kLayout.latticeCaptions), latticeGrid, kLatticeCaptions);
    // The reciprocal grid is a fixed column: shown in the header colour and
    // not editable, but its cells can be reached with the arrow keys, so that
    // a screen reader reads them one by one.
    reciprocalGrid = Place(CaptionedGrid(box, kReciprocalCaptions), kLayout.reciprocalGrid);
    reciprocalGrid->setAccessibleName(QStringLiteral("reziproke Gitterparameter"));
    reciprocalGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the focus frame marks the current cell: the column keeps its colour.
    reciprocalGrid->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < kGridRows; ++row) {
        QTableWidgetItem* fixed = reciprocalGrid->item(row, 0);
        fixed->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        fixed->setBackground(reciprocalGrid->palette().button());
    }
    AddRowCaptions(Place(new QWidget(box), kLayout.reciprocalCaptions), reciprocalGrid, kReciprocalCaptions);
    axesCheckBox = Place(new QCheckBox(QStringLiteral("Achsen zeichnen"), box), kLayout.axesCheckBox);
    axesCheckBox->setChecked(true);
}

// "Kristallsystem, Raumgruppe (Nr., Symbol)": the pick-only group list, in a
// fixed-pitch font so that its columns line up.
void TForm1::buildGroupListBox()
{
    auto* box = Place(new QGroupBox(QStringLiteral("Kristallsystem, Raumgruppe (Nr., Symbol)"), client),
                      kLayout.groupListBox);
    groupList = Place(new SpokenComboBox(box), kLayout.groupList);
    groupList->setEditable(false);
    DropDownAsList(groupList, kGroupListLines, kGroupListItemHeight);
    QFont fixedPitch(QString::fromLatin1(kFixedPitchFontName), 9);
    fixedPitch.setStyleHint(QFont::TypeWriter);
    fixedPitch.setFixedPitch(true);
    groupList->setFont(fixedPitch);
    groupList->setAccessibleName(QStringLiteral("Raumgruppe"));
}

// The structure number's edit and the spinner that steps it.
void TForm1::buildStructureNumber()
{
    const QString caption = QStringLiteral("Struktur (= Parametersatz) Nr.");
    structureNumberEdit = CaptionedEdit(client, kLayout.structureNumberEdit, caption, CaptionSide::Above,
                                        QString::fromLatin1(kDefaultStructureNumberText));
    structureNumberSpinner = Place(
        new UpDown(structureNumberEdit, kStructureNumberMinimum, kStructureNumberMaximum, client),
        kLayout.structureNumberSpinner);
    structureNumberSpinner->setAccessibleName(caption);
}

// Copy, save and print stay disabled until a run has published a picture;
// a class set needs none, as "Bilder generieren" needs none.
void TForm1::addPictureActions()
{
    copyPictureAction = new QAction(QStringLiteral("Bild kopieren"), pictureLabel);
    copyPictureAction->setObjectName(QStringLiteral("BildKopieren"));
    savePictureAction = new QAction(QStringLiteral("Bild speichern unter …"), pictureLabel);
    savePictureAction->setObjectName(QStringLiteral("BildSpeichern"));
    savePictureAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    savePictureAction->setShortcutContext(Qt::WindowShortcut);
    printPictureAction = PrintPictureAction(pictureLabel);
    for (QAction* action : {copyPictureAction, savePictureAction, printPictureAction}) {
        action->setEnabled(false);
        pictureLabel->addAction(action);
    }
    pictureLabel->addAction(ClassSetAction(pictureLabel, [this] { OpenClassSet(this, *this, *messages, saveFolder); }));
    pictureLabel->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copyPictureAction, &QAction::triggered, this, &TForm1::copyShownPicture);
    connect(savePictureAction, &QAction::triggered, this,
            [this] { SavePictureAs(this, state.published, saveFolder, *messages); });
    connect(printPictureAction, &QAction::triggered, this,
            [this] { PrintShownPicture(this, state.published, *messages); });
}

// Each radio group is one stop, on whichever of its items is ticked; all its
// items stand together in the chain so that the stop keeps its place.
void TForm1::setTabOrderOfControls()
{
    QList<QWidget*> order;
    const auto items = [&order](QButtonGroup* group) {
        for (QAbstractButton* item : group->buttons())
            order += item;
    };
    order += {generateButton, latticeGrid, reciprocalGrid, axesCheckBox, quitButton, limitEdit};
    items(wavelengthGroup);
    order += groupList;
    items(resolutionGroup);
    order += freeTextEdit;
    items(presentationGroup);
    order += {structureNumberEdit, structureNumberSpinner};
    items(layerGroup);
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QButtonGroup* group : {wavelengthGroup, resolutionGroup, presentationGroup, layerGroup})
        TabToCheckedItem(group);
}

// The client grows with the picture, so that the scroll bars reach the whole picture.
void TForm1::fitClientToControls()
{
    QRect extent;
    for (QWidget* child : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        extent |= child->geometry();
    client->resize(extent.right() + 1, extent.bottom() + 1);
}

bool TForm1::event(QEvent* e)
{
    // The toolkit activates the window again after every message box and on
    // every return from another program; only the first time sets up the
    // form, so the user's choices survive a run that stops with a message.
    // Showing counts as well as activating: without a window manager, or
    // with one that keeps new windows from taking the focus, the window may
    // never be activated and would otherwise stay without its group list.
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && !activated) {
        activated = true;
        FormActivate();
    }
    return QMainWindow::event(e);
}

void TForm1::FormActivate()
{
    InitializeForm();
}

void TForm1::InitializeForm()
{
    try {
        state.patternBitmap = std::make_unique<Canvas>();
        groupList->clear();
        BuildGroupList(
            SpaceGroupTable(),
            [this](const std::string& item) {
                groupList->addItem(FromUtf8(item));
                groupList->setItemData(groupList->count() - 1, FromUtf8(SpokenGroupItem(item)), Qt::AccessibleTextRole);
            },
            state.groupLine);
        groupList->setCurrentIndex(0);
        writeLatticeCells(kDefaultLatticeCells);
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void TForm1::Button1Click()
{
    inputBeingRead = nullptr;
    try {
        RunGeneration(state, *this);
    } catch (const RunMessage& message) {
        messages->showRunMessage(QString::fromUtf8(message.what()));
        focusRejectedInput();
    } catch (const std::exception& error) {
        reportError(error);
        focusRejectedInput();
    }
}

// A run reads its inputs one after the other; one that stops while reading
// an input stopped on that input, and the teacher can correct it at once.
// A stop after the inputs are read leaves the focus where it was.
void TForm1::focusRejectedInput()
{
    QWidget* rejected = inputBeingRead;
    inputBeingRead = nullptr;
    if (!rejected)
        return;
    if (rejected == latticeGrid) {
        const CellTexts cells = shownLatticeCells();
        for (int row = 0; row < kGridRows; ++row) {
            long double value = 0;
            if (!ReadCellNumber(cells[row], value)) {
                latticeGrid->setCurrentCell(row, 0);
                break;
            }
        }
    }
    rejected->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::reportError(const std::exception& error)
{
    messages->showErrorReport(QString::fromUtf8(ErrorReportText(error.what()).c_str()));
}

// The clipboard gets the shown picture again, exactly as the run put it there.
void TForm1::copyShownPicture()
{
    try {
        putOnClipboard(state.published.image);
    } catch (const std::exception& error) {
        reportError(error);
    }
}

// --- RunControls over the widgets ---

int TForm1::wavelengthIndex() const { return wavelengthGroup->checkedId(); }
int TForm1::resolutionIndex() const { return resolutionGroup->checkedId(); }
int TForm1::presentationIndex() const { return presentationGroup->checkedId(); }
int TForm1::layerIndex() const { return layerGroup->checkedId(); }
bool TForm1::axesChecked() const { return axesCheckBox->isChecked(); }
std::string TForm1::limitText() const
{
    inputBeingRead = limitEdit;
    return ToUtf8(limitEdit->text());
}

std::string TForm1::structureNumberText() const
{
    inputBeingRead = structureNumberEdit;
    return ToUtf8(structureNumberEdit->text());
}

std::string TForm1::freeText() const { return ToUtf8(freeTextEdit->text()); }
int TForm1::selectedGroup() const
{
    inputBeingRead = groupList;
    return groupList->currentIndex();
}

std::string TForm1::groupItem(int index) const { return ToUtf8(groupList->itemText(index)); }

CellTexts TForm1::latticeCells() const
{
    inputBeingRead = latticeGrid;
    return shownLatticeCells();
}

CellTexts TForm1::shownLatticeCells() const
{
    CellTexts cells;
    for (int row = 0; row < kGridRows; ++row)
        cells[row] = ToUtf8(latticeGrid->item(row, 0)->text());
    return cells;
}

// The run forces cells that the crystal system fixes; the teacher hears each
// forced cell, wherever the focus is.
void TForm1::setLatticeCells(const CellTexts& cells)
{
    QStringList forced;
    for (int row = 0; row < kGridRows; ++row) {
        QTableWidgetItem* cell = latticeGrid->item(row, 0);
        if (cell->text() == FromUtf8(cells[row]))
            continue;
        cell->setText(FromUtf8(cells[row]));
        if (const auto* captioned = dynamic_cast<const CaptionedCell*>(cell))
            forced += captioned->spoken();
    }
    if (!forced.isEmpty())
        Announce(this, QStringLiteral("Gitterparameter angepasst: ") + forced.join(QStringLiteral(", ")));
}

void TForm1::writeLatticeCells(const CellTexts& cells)
{
    for (int row = 0; row < kGridRows; ++row)
        latticeGrid->item(row, 0)->setText(FromUtf8(cells[row]));
}

void TForm1::setReciprocalCells(const CellTexts& cells)
{
    // The inputs have all been read by now.
    inputBeingRead = nullptr;
    for (int row = 0; row < kGridRows; ++row)
        reciprocalGrid->item(row, 0)->setText(FromUtf8(cells[row]));
}

void TForm1::showPicture(const QImage& picture)
{
    const RunSettings& settings = state.settings;
    pictureLabel->setAccessibleDescription(QString::fromStdString(SpokenPictureDescription(
        settings.ExerciseMode, ToUtf8(layerGroup->button(settings.LayerIndex)->text()), settings.StructureNumber,
        groupItem(settings.SelectedGroup))));
    pictureLabel->resize(picture.width(), picture.height());
    pictureLabel->setPixmap(QPixmap::fromImage(picture));
    fitClientToControls();
    copyPictureAction->setEnabled(true);
    savePictureAction->setEnabled(true);
    printPictureAction->setEnabled(true);
}

void TForm1::putOnClipboard(const QImage& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Qt offers the image as a bitmap and as PNG to whoever pastes it; on
    // Windows as a device-independent bitmap only, for an opaque picture, so
    // the PNG is added there as the registered "PNG" format that office
    // programs and Wine's bridge to the X clipboard take.
    auto* data = new QMimeData;
    data->setImageData(picture);
#ifdef Q_OS_WIN
    QByteArray png;
    QBuffer buffer(&png);
    if (buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"))
        data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"PNG\""), png);
#endif
    clipboard->setMimeData(data);
    const QMimeData* offered = clipboard->mimeData();
    if (!offered || !offered->hasImage())
        throw RunTimeError(error_text::kClipboard);
}

void TForm1::showClipboardNotice()
{
    clipboardNotice->announce();
}

}  // namespace beugungsbilder
