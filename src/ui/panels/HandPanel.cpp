/*
 * Builds the hand-editing page, turns its button and combo events into work on the current frame,
 * and publishes the panel through theApp. An action press copies the panel's selections into
 * m_actionHost and lets m_actionEngine run the key. The fill, insert and pen controls write
 * straight to theApp, which also holds a pointer to m_region. USB calls are forwarded to
 * m_usbOutput, which reaches back through the host interface for the controls, the device list and
 * the frame to send. Construction creates the controls, then initialises them, then publishes the
 * panel.
 */
#include "ui/panels/HandPanel.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "document/CurrentFrameActions.h"
#include "document/PlaybackController.h"
#include "document/QuorvelDoc.h"
#include "effects/ColorMix.h"
#include "effects/PaletteCycle.h"
#include "effects/hand/AppHandActionHost.h"
#include "ui/dialogs/BlockMoveDlg.h"
#include "ui/dialogs/PasteDlg.h"
#include "ui/panels/PaletteBar.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui/widgets/EditNumbers.h"
#include "ui/widgets/ImageButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// One combo entry: the key looked up in the language file and the UTF-8 text used when the list is
// first built and as the lookup's default.
struct ItemText
{
    const char* key;
    const char* builtin;
};

// The position in this table is the action type: the combo's index goes unchanged to
// ActionPicturesFor and to the action host, so the rows must keep their order.
const ItemText kActionTypeItems[] = {
    {"MovePopup", "移动"},   {"SymmetryPopup", "对称"}, {"InterPopup", "交错"},  {"SidelongPopup", "斜向"},
    {"ScrewPopup", "螺旋"},  {"KindlingPopup", "放光"}, {"RotatePopup", "旋转"}, {"PegtopPopup", "陀螺"},
};
// The reload default of item 9 is "NXOR"; the list made with the panel says "XFOFF".
const ItemText kMixItems[] = {
    {"ComboBoxReplaceItem0", "替换"},  {"ComboBoxReplaceItem1", "反色"},  {"ComboBoxReplaceItem2", "相与"},
    {"ComboBoxReplaceItem3", "相或"},  {"ComboBoxReplaceItem4", "异或"},  {"ComboBoxReplaceItem5", "相加"},
    {"ComboBoxReplaceItem6", "相减"},  {"ComboBoxReplaceItem7", "非与"},  {"ComboBoxReplaceItem8", "非或"},
    {"ComboBoxReplaceItem9", "NXOR"},  {"ComboBoxReplaceItem10", "非加"}, {"ComboBoxReplaceItem11", "非减"},
};
// The row index is stored as theApp.m_penFillMode, so reordering the rows changes what a choice
// means.
const ItemText kFillItems[] = {
    {"ComboBoxFillItem0", "正常"}, {"ComboBoxFillItem1", "整行"}, {"ComboBoxFillItem2", "整列"},
};
// The row index is stored as theApp.m_insertMode in the same way.
const ItemText kInsertItems[] = {
    {"ComboBoxAddModeItem0", "插入"}, {"ComboBoxAddModeItem1", "覆盖"}, {"ComboBoxAddModeItem2", "当前帧"},
};

// N is deduced from the array, so the list length follows the table without a separate count.
template <size_t N>
QStringList BuiltinItems(const ItemText (&items)[N])
{
    QStringList out;
    for (const ItemText& item : items)
        out << QString::fromUtf8(item.builtin);
    return out;
}

// Empties and refills a combo from the language file; the selection stays.
template <size_t N>
void RefillCombo(QComboBox* combo, const char* section, const ItemText (&items)[N])
{
    // clear() and the first addItem() both change the current index; the blocker keeps those
    // interim changes from reaching listeners.
    const QSignalBlocker block(combo);
    // Read before clear(), which drops the index to -1. The selection is restored by position
    // because the texts may differ after a language change.
    const int selected = combo->currentIndex();
    combo->clear();
    for (const ItemText& item : items)
        combo->addItem(LookupText(TextRule::ByLanguageConverted, section, item.key, QString::fromUtf8(item.builtin)));
    combo->setCurrentIndex(selected);
}

QPushButton* MakeButton(const char* text, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    // Inside a dialog, an auto-default button could be pressed by Enter typed in another control.
    b->setAutoDefault(false);
    // Two buttons share a row of the narrow page.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    b->setMinimumWidth(50);
    return b;
}

}  // namespace

// Registered as the paste mix function. It looks the panel up on each call instead of holding a
// pointer, so it still works after the panel is destroyed and then simply replaces a with b.
COLORREF MixColorByHandPanel(COLORREF a, COLORREF b)
{
    if (theApp.m_pHandPanel)
        return theApp.m_pHandPanel->MixColor(a, b);
    return ApplyColorMix(MixReplace, a, b);
}

// The actions over the editor, with the panel's palette bar showing the new pen colour.
class HandPanelActionHost : public AppHandActionHost
{
public:
    void SelectPaletteColor() override { SelectCurrentPaletteColor(); }
};

// The engine gets a raw pointer to the action host, so the host must exist first; the header
// declares the members in that order, which also destroys the engine before its host. The USB
// output is created here as well because OnInitDialog already opens it. theApp's pointers are set
// last, so they lead to a panel whose controls exist and are filled.
CHandPanel::CHandPanel(QWidget* parent)
    : CHostedPanel(parent), m_actionHost(std::make_unique<HandPanelActionHost>()),
      m_actionEngine(std::make_unique<CHandActionEngine>(m_actionHost.get())),
      m_usbOutput(std::make_unique<CUsbLiveOutput>(*this))
{
    CreateControls();
    OnInitDialog();
    SteerFocusOnHover();
    theApp.m_pHandPanel = this;
    theApp.m_pHandPanelLink = this;
    theApp.m_pBlockRegion = &m_region;
    // Overwriting pastes mix by the hand panel's colour-mix choice.
    SetPasteColorMix(MixColorByHandPanel);
}

CHandPanel::~CHandPanel()
{
    // Each link is cleared on its own: the main window may have cleared some already.
    if (theApp.m_pHandPanel == this)
        theApp.m_pHandPanel = nullptr;
    if (theApp.m_pHandPanelLink == this)
        theApp.m_pHandPanelLink = nullptr;
    if (theApp.m_pBlockRegion == &m_region)
        theApp.m_pBlockRegion = nullptr;
}

void CHandPanel::CreateControls()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);

    // The frame actions and the pen.
    m_operationGroup = new QGroupBox(QString::fromUtf8("操作"), this);
    auto* op = new QVBoxLayout(m_operationGroup);
    op->setContentsMargins(6, 6, 6, 6);
    op->setSpacing(4);
    // Same order as ButtonIndex, A D W S B F, so that index i is both the caption and the slot in
    // m_buttons. The pen is slot 6 and is created separately.
    static const char* const kActionCaptions[6] = {"A", "D", "W", "S", "B", "F"};
    for (int i = 0; i < 6; ++i)
        m_buttons[size_t(i)] = new CImageButton(QString::fromLatin1(kActionCaptions[i]), m_operationGroup);
    m_buttons[ButtonPen] = new CImageButton(QStringLiteral("PEN"), m_operationGroup);
    // The keys as they lie on the keyboard: B W F above A S D.
    auto* keys = new QGridLayout;
    keys->setSpacing(2);
    keys->addWidget(m_buttons[ButtonB], 0, 0);
    keys->addWidget(m_buttons[ButtonW], 0, 1);
    keys->addWidget(m_buttons[ButtonF], 0, 2);
    keys->addWidget(m_buttons[ButtonA], 1, 0);
    keys->addWidget(m_buttons[ButtonS], 1, 1);
    keys->addWidget(m_buttons[ButtonD], 1, 2);
    for (CImageButton* b : m_buttons)
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    op->addLayout(keys);

    m_actionTypeCombo = new QComboBox(m_operationGroup);
    m_actionTypeCombo->addItems(BuiltinItems(kActionTypeItems));
    op->addWidget(m_actionTypeCombo);

    auto* mixRow = new QHBoxLayout;
    mixRow->setSpacing(4);
    m_repeatEdit = new QLineEdit(m_operationGroup);
    m_repeatEdit->setAlignment(Qt::AlignCenter);
    // Digits only; the step of an action is at most 9999.
    m_repeatEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_repeatEdit));
    m_repeatEdit->setMaxLength(4);
    m_repeatEdit->setFixedWidth(40);
    mixRow->addWidget(m_repeatEdit);
    m_mixCombo = new QComboBox(m_operationGroup);
    QStringList mixItems = BuiltinItems(kMixItems);
    mixItems[MixNotXor] = QStringLiteral("XFOFF");
    m_mixCombo->addItems(mixItems);
    mixRow->addWidget(m_mixCombo, 1);
    op->addLayout(mixRow);

    op->addWidget(m_buttons[ButtonPen], 0, Qt::AlignLeft);
    page->addWidget(m_operationGroup);

    // Save, all light, the modes, the block region and the USB output.
    m_lowerGroup = new QGroupBox(this);
    auto* low = new QVBoxLayout(m_lowerGroup);
    low->setContentsMargins(6, 6, 6, 6);
    low->setSpacing(4);
    auto* saveRow = new QHBoxLayout;
    saveRow->setSpacing(4);
    m_saveButton = MakeButton("保存", m_lowerGroup);
    m_allLightButton = MakeButton("全亮", m_lowerGroup);
    saveRow->addWidget(m_saveButton);
    saveRow->addWidget(m_allLightButton);
    low->addLayout(saveRow);
    m_fillModeCombo = new QComboBox(m_lowerGroup);
    m_fillModeCombo->addItems(BuiltinItems(kFillItems));
    low->addWidget(m_fillModeCombo);
    m_insertModeCombo = new QComboBox(m_lowerGroup);
    m_insertModeCombo->addItems(BuiltinItems(kInsertItems));
    low->addWidget(m_insertModeCombo);
    m_regionDefineButton = MakeButton("区域定义", m_lowerGroup);
    m_regionMoveButton = MakeButton("区域移动", m_lowerGroup);
    m_regionCancelButton = MakeButton("区域取消", m_lowerGroup);
    low->addWidget(m_regionDefineButton);
    low->addWidget(m_regionMoveButton);
    low->addWidget(m_regionCancelButton);
    auto* usbRow = new QHBoxLayout;
    usbRow->setSpacing(4);
    m_usbCombo = new QComboBox(m_lowerGroup);
    m_usbCheck = new QCheckBox(QStringLiteral("USB"), m_lowerGroup);
    usbRow->addWidget(m_usbCombo, 1);
    usbRow->addWidget(m_usbCheck);
    low->addLayout(usbRow);
    page->addWidget(m_lowerGroup);
    page->addStretch(1);

    // The combos take the width of the page, not of their longest item.
    for (QComboBox* combo : {m_actionTypeCombo, m_mixCombo, m_fillModeCombo, m_insertModeCombo, m_usbCombo}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(4);
    }

    // activated fires only when the user picks an item. Setting an index in code, as OnInitDialog
    // and RefillCombo do, therefore runs none of these combo handlers.
    connect(m_actionTypeCombo, &QComboBox::activated, this, &CHandPanel::OnActionTypeChanged);
    connect(m_buttons[ButtonA], &QAbstractButton::clicked, this, &CHandPanel::OnActionA);
    connect(m_buttons[ButtonD], &QAbstractButton::clicked, this, &CHandPanel::OnActionD);
    connect(m_buttons[ButtonW], &QAbstractButton::clicked, this, &CHandPanel::OnActionW);
    connect(m_buttons[ButtonS], &QAbstractButton::clicked, this, &CHandPanel::OnActionS);
    connect(m_buttons[ButtonB], &QAbstractButton::clicked, this, &CHandPanel::OnActionB);
    connect(m_buttons[ButtonF], &QAbstractButton::clicked, this, &CHandPanel::OnActionF);
    connect(m_buttons[ButtonPen], &QAbstractButton::clicked, this, &CHandPanel::OnPenToggle);
    connect(m_saveButton, &QPushButton::clicked, this, &CHandPanel::OnSaveFrame);
    connect(m_allLightButton, &QPushButton::clicked, this, &CHandPanel::OnAllLight);
    connect(m_regionDefineButton, &QPushButton::clicked, this, &CHandPanel::OnRegionDefine);
    connect(m_regionCancelButton, &QPushButton::clicked, this, &CHandPanel::OnRegionCancel);
    connect(m_regionMoveButton, &QPushButton::clicked, this, &CHandPanel::OnRegionMove);
    connect(m_insertModeCombo, &QComboBox::activated, this, &CHandPanel::OnInsertModeChanged);
    connect(m_fillModeCombo, &QComboBox::activated, this, &CHandPanel::OnFillModeChanged);
    // toggled also fires when code changes the box. The device combo has no connection here, so a
    // new choice in it reaches the USB output at the next UpdateData.
    connect(m_usbCheck, &QCheckBox::toggled, this, &CHandPanel::UpdateData);
}

// Brings the controls to their starting state. It relies on CreateControls having run, and it
// selects index 0 in the combos itself because no handler will do so.
void CHandPanel::OnInitDialog()
{
    // Type 0 matches the index selected below; setCurrentIndex does not emit activated, so the
    // pictures have to be set explicitly.
    SetActionPictures(0);
    m_buttons[ButtonPen]->SetBitmaps(kPenPicture, kButtonKeyColor);
    // The controls were created with simplified Chinese texts, so only other languages need a
    // reload. m_toolTipActive is still false, which makes ReloadTexts leave the tips to
    // CreateToolTips.
    if (theApp.m_language != LangSimplifiedChinese)
        ReloadTexts();
    m_actionTypeCombo->setCurrentIndex(0);
    m_mixCombo->setCurrentIndex(0);
    m_fillModeCombo->setCurrentIndex(0);
    m_insertModeCombo->setCurrentIndex(0);
    m_repeatEdit->setText(QStringLiteral("1"));

    // The rectangle the block-move dialog starts from before any region is drawn.
    const int cols = theApp.m_cols;
    const int rows = theApp.m_rows;
    // The middle half of the grid with inclusive ends. For 64 columns x0 is 16 and x1 is 32 + 16 -
    // 1 = 47, which is 32 columns. Each division truncates: 10 columns give 2 to 6.
    m_region.x0 = cols / 4;
    m_region.x1 = cols / 2 + cols / 4 - 1;
    m_region.y0 = rows / 4;
    m_region.y1 = rows / 2 + rows / 4 - 1;

    // Runs within the constructor, so this class's UsbOpen is called even if a derived class
    // overrides it.
    UsbOpen();
    CreateToolTips();
}

// Gives the six action buttons the pictures of an action type; the pen keeps its own.
void CHandPanel::SetActionPictures(int actionType)
{
    const ActionPictures p = ActionPicturesFor(actionType);
    // Listed in ButtonIndex order, not in the keyboard layout's order, because the loop uses i as
    // the slot in m_buttons.
    const int ids[6] = {p.a, p.d, p.w, p.s, p.b, p.f};
    for (int i = 0; i < 6; ++i)
        m_buttons[size_t(i)]->SetBitmaps(ids[i], kButtonKeyColor);
}

namespace {

struct TipText
{
    const char* chinese;
    const char* english;
};

}  // namespace

void CHandPanel::CreateToolTips()
{
    // The tips start in the current language: the main window does not reload the
    // panels when it starts in English, so they would stay Chinese otherwise.
    m_toolTipActive = true;
    SetToolTipTexts(theApp.m_language);
}

// Can be called again for each language change, since setToolTip replaces the previous text.
void CHandPanel::SetToolTipTexts(BYTE language)
{
    // Not static, because the rows hold this panel's widget pointers and must be built anew for
    // each panel.
    const struct
    {
        QWidget* control;
        TipText text;
    } tips[] = {
        {m_buttons[ButtonA], {"按键盘'A'", "Push down keyboard'A'"}},
        {m_buttons[ButtonD], {"按键盘'D'", "Push down keyboard'D'"}},
        {m_buttons[ButtonS], {"按键盘'S'", "Push down keyboard'S'"}},
        {m_buttons[ButtonW], {"按键盘'W'", "Push down keyboard'W'"}},
        {m_buttons[ButtonB], {"按键盘'B'", "Push down keyboard'B'"}},
        {m_buttons[ButtonF], {"按键盘'F'", "Push down keyboard'F'"}},
        {m_actionTypeCombo, {"花样动作类型", "Pattern action type"}},
        {m_repeatEdit, {"命令次数", "Order number"}},
        {m_mixCombo, {"颜色动作类型", "The type of color motion"}},
        {m_buttons[ButtonPen], {"画笔", "Brush"}},
        {m_saveButton, {"插入当前帧", "Insert the current frame"}},
        {m_allLightButton, {"当前帧全亮", "The current frame the entire light"}},
        {m_regionDefineButton, {"定义一个花样局部区域", "The definition of a synchronized local area"}},
        {m_regionMoveButton, {"移动这个区域", "Move this area"}},
        {m_regionCancelButton, {"取消这个区域", "Cancel this area"}},
        {m_usbCombo, {"USB控制器列表", "USB controller list"}},
        {m_usbCheck, {"USB同步传输开关", "USB Synchronous Transfer Switch"}},
    };
    for (const auto& tip : tips)
        tip.control->setToolTip(BilingualText(tip.text.chinese, tip.text.english, language));
}

// Looks up the texts again in the current language and refills the four translated combos with
// their selections kept. The PEN and USB captions and the device list are left alone.
void CHandPanel::ReloadTexts()
{
    const TextRule rule = TextRule::ByLanguageConverted;
    m_operationGroup->setTitle(LookupText(rule, "Panel", "PanelOp", QString::fromUtf8("操作")));
    m_regionCancelButton->setText(LookupText(rule, "ToolBar", "ToolButtonBlockCancel", QString::fromUtf8("区域取消")));
    m_regionDefineButton->setText(LookupText(rule, "ToolBar", "ToolButtonBlockSet", QString::fromUtf8("区域定义")));
    m_regionMoveButton->setText(LookupText(rule, "ToolBar", "ToolButtonBlockMove", QString::fromUtf8("区域移动")));
    m_allLightButton->setText(LookupText(rule, "ToolBar", "ToolButtonAllLight", QString::fromUtf8("全亮")));
    m_saveButton->setText(LookupText(rule, "ToolBar", "ToolButtonSave", QString::fromUtf8("保存")));
    RefillCombo(m_actionTypeCombo, "PopupMenu", kActionTypeItems);
    RefillCombo(m_mixCombo, "ComboBox", kMixItems);
    RefillCombo(m_fillModeCombo, "ComboBox", kFillItems);
    RefillCombo(m_insertModeCombo, "ComboBox", kInsertItems);
    // False during the first call from OnInitDialog, which comes before CreateToolTips.
    if (m_toolTipActive)
        SetToolTipTexts(theApp.m_language);
}

COLORREF CHandPanel::MixColor(COLORREF a, COLORREF b) const
{
    return ApplyColorMix(ColorMixSelection(), a, b);
}

// The combo's index serves directly as the type; Qt gives -1 when nothing is selected.
int CHandPanel::ActionType() const
{
    return m_actionTypeCombo->currentIndex();
}

int CHandPanel::ColorMixSelection() const
{
    return m_mixCombo->currentIndex();
}

// An edit without a number counts as 0 and a negative number is raised to 0, so the step is never
// below zero. The validator limits typed input to four digits, which caps it at 9999.
int CHandPanel::RepeatCount() const
{
    return std::max(IntFrom(m_repeatEdit).value_or(0), 0);
}

// Passes on the check box first and the device index second. The index is -1 while the device list
// is empty.
void CHandPanel::UpdateData()
{
    m_usbOutput->SetSync(m_usbCheck->isChecked());
    m_usbOutput->SetSelection(m_usbCombo->currentIndex());
}

// The repeat edit is the one control that needs typed keys, so it alone keeps the focus. Null
// gives false.
bool CHandPanel::KeepsFocus(const QWidget* focused) const
{
    return focused && focused == m_repeatEdit;
}

// The combo holds the focus after a choice, so it is handed back to the main window once the
// pictures match the new type.
void CHandPanel::OnActionTypeChanged()
{
    SetActionPictures(ActionType());
    GiveFocusToMainWindow();
}

// Takes the frame and the three selections at the moment of the press. They must be in the host
// before Run, because the engine was given only the host and would otherwise work with the
// previous press's values.
void CHandPanel::RunAction(HandKey key)
{
    m_workFrame = theApp.m_pCurFrame;
    m_actionHost->m_actionType = ActionType();
    m_actionHost->m_step = RepeatCount();
    m_actionHost->m_mixOp = ColorMixSelection();
    // The engine stops playback before it reads or stores anything.
    m_actionEngine->Run(key);
}

void CHandPanel::OnActionA() { RunAction(HandKey::A); }
void CHandPanel::OnActionD() { RunAction(HandKey::D); }
void CHandPanel::OnActionW() { RunAction(HandKey::W); }
void CHandPanel::OnActionS() { RunAction(HandKey::S); }
void CHandPanel::OnActionB() { RunAction(HandKey::B); }
void CHandPanel::OnActionF() { RunAction(HandKey::F); }

void CHandPanel::OnSaveFrame()
{
    SaveCopyOfCurrentFrame(theApp.m_pDoc);
}

// Lights the cells in the current pen colour and redraws only if LightAllCells returns true.
void CHandPanel::OnAllLight()
{
    if (LightAllCells(theApp.m_pCurFrame, theApp.m_penColor))
        InvalidateGridView();
}

// Marks the region as defined but sets x0 to -1, which is no valid column. The other three
// coordinates keep their old values, so m_defined alone does not mean that the rectangle is
// complete.
void CHandPanel::OnRegionDefine()
{
    m_region.m_defined = true;
    m_region.x0 = -1;
    InvalidateGridView();
}

// Clears only the flag; the coordinates stay for the block-move dialog. The frame on show is then
// sent over USB.
void CHandPanel::OnRegionCancel()
{
    m_region.m_defined = false;
    InvalidateGridView();
    UsbSendFrame(0);
}

// The dialog's result decides only about the redraw. The parameter block is sent after Cancel as
// well.
void CHandPanel::OnRegionMove()
{
    if (RunBlockMoveDialog())
        InvalidateGridView();
    UsbSendFrame(1);
}

bool CHandPanel::RunBlockMoveDialog()
{
    return RunBlockMoveDlg(m_region);
}

void CHandPanel::OnInsertModeChanged()
{
    const int index = m_insertModeCombo->currentIndex();
    // Without the check, an index of -1 would be stored as 255 by the BYTE cast.
    if (index >= 0)
        theApp.m_insertMode = BYTE(index);
}

void CHandPanel::OnFillModeChanged()
{
    const int index = m_fillModeCombo->currentIndex();
    // Guards against -1 in the same way as the insert mode.
    if (index >= 0)
        theApp.m_penFillMode = BYTE(index);
}

// Switches the pen and keeps the palette cycle in step. Turning it on changes PaletteCycleNone to
// PaletteCyclePenOnly, and turning it off changes that back. A different cycle mode is left as it
// is in both directions.
void CHandPanel::OnPenToggle()
{
    theApp.m_penOn = theApp.m_penOn ? 0 : 1;
    if (theApp.m_penOn && theApp.m_paletteCycleMode == PaletteCycleNone)
        theApp.m_paletteCycleMode = PaletteCyclePenOnly;
    else if (!theApp.m_penOn && theApp.m_paletteCycleMode == PaletteCyclePenOnly)
        theApp.m_paletteCycleMode = PaletteCycleNone;
}

// This and the next three methods only forward to m_usbOutput; being virtual, they let a derived
// panel replace the USB work.
void CHandPanel::FillUsbDeviceList()
{
    m_usbOutput->FillUsbDeviceList();
}

void CHandPanel::UsbOpen()
{
    m_usbOutput->UsbOpen();
}

int CHandPanel::UsbSendFrame(int paramsOnly)
{
    return m_usbOutput->UsbSendFrame(paramsOnly);
}

void CHandPanel::UsbSendCommand(int code)
{
    m_usbOutput->UsbSendCommand(code);
}

// Held in a QPointer and not owned: it turns null by itself when the controller is destroyed, and
// FrameOnShow then uses the current frame.
void CHandPanel::SetPlaybackController(const CPlaybackController* playback)
{
    m_playback = playback;
}

// Replaces the whole list and selects its first entry, or nothing (-1) when it is empty. An
// earlier choice is not kept.
void CHandPanel::ShowDeviceList(const QStringList& entries)
{
    m_usbCombo->clear();
    m_usbCombo->addItems(entries);
    m_usbCombo->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

// Falls back to the current frame when no playback is set, when it has been destroyed, or when it
// has no frame on show.
const Frame* CHandPanel::FrameOnShow()
{
    if (m_playback && m_playback->ShownFrame())
        return m_playback->ShownFrame();
    return theApp.m_pCurFrame;
}

// Changes state only: unlike the region handlers, it neither redraws the grid nor sends anything
// over USB.
void CHandPanel::Reset()
{
    m_actionEngine->Reset();
    m_region.m_defined = false;
}
