/*
 * Builds the wiring page and joins its controls to the tool engine in both directions. Clicks,
 * typed ports and palette presses go to m_engine, except the two background commands, which go
 * straight to the view link. The engine answers through the host methods at the end, which update
 * the controls, the grid view and the status bar. Two flags shared by these paths, m_showingPort
 * and m_checkingPort, stop the page from reacting to its own changes. The controls must exist
 * before the engine gets its host.
 */
#include "ui/panels/LinePanel.h"

#include "app/CommandIds.h"
#include "app/QuorvelApp.h"
#include "ui/panels/LinePanelPictures.h"
#include "controller/LinePanelTexts.h"
#include "controller/LineViewLink.h"
#include "controller/PortPalette.h"
#include "document/QuorvelDoc.h"
#include "document/WiringColors.h"
#include "ui/widgets/UpDownControl.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kPaletteCellMinSide = 14;
constexpr int kPaletteCellHeight = 18;

// The port edit's text as a port: 0 when it reads no number.
int PortFromText(const QString& text)
{
    // Empty text and numbers too large for an int make toInt fail, so both read as 0, as does a
    // negative number.
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v > 0 ? v : 0;
}

QPushButton* MakeButton(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    // A click leaves the keyboard focus where it is: the tools hand it to the view.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// --- the port palette ----------------------------------------------------------------

CPortPaletteWnd::CPortPaletteWnd(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CPortPaletteWnd::sizeHint() const
{
    // With 8 columns and 4 rows this asks for 160 x 72 pixels; the minimum below is 112 x 56.
    return QSize(kPaletteCols * 20, kPaletteRows * kPaletteCellHeight);
}

QSize CPortPaletteWnd::minimumSizeHint() const
{
    return QSize(kPaletteCols * kPaletteCellMinSide, kPaletteRows * kPaletteCellMinSide);
}

void CPortPaletteWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont f = font();
    // The digits take 11/20 of the smaller cell side, but at least 8 pixels. At 160 x 72 the cell
    // is 20 x 18, so 18 * 11 / 20 gives 9; at 112 x 56 the result 7 is raised to 8.
    f.setPixelSize(std::max(8, std::min(height() / kPaletteRows, width() / kPaletteCols) * 11 / 20));
    p.setFont(f);
    for (int r = 0; r < kPaletteRows; ++r) {
        for (int c = 0; c < kPaletteCols; ++c) {
            // Ports count from 0 here, row by row, and are shown from 1: row 2, column 3 is index
            // 19 and carries the number 20.
            const int port = r * kPaletteCols + c;
            const QRect cell = PaletteCellRect(rect(), r, c);
            // This colour also decides the colour of the digits. qGray weighs red, green and blue
            // 11, 16 and 5 out of 32, so pure red comes to 87 and gets white digits, while pure
            // green comes to 127 and gets black ones.
            const QColor color = ToQColor(kPortColors[size_t(port)]);
            p.fillRect(cell, color);
            // The number in black, or in white on the dark colours.
            p.setPen(qGray(color.rgb()) < 96 ? Qt::white : Qt::black);
            p.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, QString::number(port + 1));
        }
    }
}

void CPortPaletteWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_onPress) {
        m_onPress(event->position().toPoint());
        // Accepting ends the press here. Otherwise it would travel on to the parent page, whose
        // mousePressEvent would handle the same click a second time.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// --- the page ------------------------------------------------------------------------

CLinePanel::CLinePanel(QWidget* parent) : CHostedPanel(parent)
{
    // The order matters. OnInitDialog and the host methods open to the engine write to the
    // controls, so these are created first. SteerFocusOnHover comes last because it reaches only
    // the children that exist by then.
    CreateControls();
    m_engine.SetHost(this);
    OnInitDialog();
    SteerFocusOnHover();
}

CLinePanel::~CLinePanel()
{
    // The child controls outlive this body, since the QWidget destructor deletes them after the
    // members of this class are gone. The filter comes off the port edit so that a late loss of
    // focus does not reach the panel, and the engine is told that it has no host any more.
    m_portEdit->removeEventFilter(this);
    m_engine.SetHost(nullptr);
}

QToolBar* CLinePanel::MakeToolBar(std::initializer_list<std::pair<int, bool>> commands)
{
    // The group box is the parent, so CreateControls has to make it before the first bar.
    auto* bar = new QToolBar(m_toolGroup);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(kLineToolPictureSize, kLineToolPictureSize));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContentsMargins(0, 0, 0, 0);
    for (const auto& [id, checkable] : commands) {
        QAction* action = bar->addAction(LineToolIcon(id), QString());
        action->setCheckable(checkable);
        action->setData(id);
        // A lambda cannot capture a structured binding before C++20, so the id is copied into a
        // plain variable first.
        const int command = id;
        // The signal triggered comes from a click or a trigger() call, not from setChecked.
        // ToolButtonsChanged can therefore set the check marks without running the commands again.
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        m_actions[id] = action;
    }
    return bar;
}

void CLinePanel::CreateControls()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);

    // The tools: bar A, the spare bar B (never shown) and bar C.
    m_toolGroup = new QGroupBox(this);
    auto* tools = new QVBoxLayout(m_toolGroup);
    tools->setContentsMargins(6, 4, 6, 4);
    tools->setSpacing(2);
    m_toolBarA = MakeToolBar({{CmdWiringMovePixel, true}, {CmdWiringInsertPixel, true}, {CmdWiringRangeCopy, true}});
    m_toolBarB = MakeToolBar({{CmdWiringHiddenTool1, true},
                              {CmdWiringHiddenTool2, true},
                              {CmdWiringHiddenTool3, true},
                              {CmdWiringHiddenTool4, true}});
    m_toolBarC = MakeToolBar(
        {{CmdWiringLoadBackground, false}, {CmdWiringResetTools, true}, {CmdWiringMoveBackground, true}});
    // The hidden bar still has its actions in m_actions, so ToolButtonsChanged keeps their check
    // states up to date too.
    m_toolBarB->hide();
    tools->addWidget(m_toolBarA);
    tools->addWidget(m_toolBarB);
    tools->addWidget(m_toolBarC);
    page->addWidget(m_toolGroup);

    // The port: its edit, the spin right against it, and the palette.
    auto* portRow = new QHBoxLayout;
    portRow->setSpacing(4);
    m_portLabel = new QLabel(QString::fromUtf8("端口："), this);
    m_portEdit = new QLineEdit(this);
    m_portEdit->setAlignment(Qt::AlignCenter);
    // At most nine digits are accepted, so the largest entry, 999999999, still fits in a 32-bit
    // int. Empty text is allowed while typing and counts as port 0.
    m_portEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_portEdit));
    m_portEdit->setFixedWidth(std::max(44, m_portEdit->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 14));
    m_portSpin = new CUpDownControl(this);
    m_portSpin->setFixedSize(16, m_portEdit->sizeHint().height());
    portRow->addWidget(m_portLabel);
    portRow->addWidget(m_portEdit);
    // The spacer of -4 takes back the row's spacing of 4, which puts the spin directly against the
    // edit.
    portRow->addSpacing(-portRow->spacing());
    portRow->addWidget(m_portSpin);
    portRow->addStretch(1);
    page->addLayout(portRow);

    m_palette = new CPortPaletteWnd(this);
    // The palette reports points in its own coordinates, while OnLButtonDown compares them with
    // PaletteRect in page coordinates. With the palette at (4, 120), a press at (10, 5) becomes
    // (14, 125).
    m_palette->SetPressHandler([this](const QPoint& pt) { OnLButtonDown(m_palette->mapTo(this, pt)); });
    page->addWidget(m_palette);

    // The buttons; copy and paste are reached through the tools and stay hidden.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(4);
    buttons->setVerticalSpacing(4);
    m_openButton = MakeButton(this);
    m_saveButton = MakeButton(this);
    m_undoButton = MakeButton(this);
    m_resetButton = MakeButton(this);
    m_deleteButton = MakeButton(this);
    m_copyButton = MakeButton(this);
    m_pasteButton = MakeButton(this);
    buttons->addWidget(m_openButton, 0, 0);
    buttons->addWidget(m_saveButton, 0, 1);
    buttons->addWidget(m_undoButton, 1, 0);
    buttons->addWidget(m_resetButton, 1, 1);
    buttons->addWidget(m_deleteButton, 2, 0);
    buttons->addWidget(m_copyButton, 3, 0);
    buttons->addWidget(m_pasteButton, 3, 1);
    m_copyButton->hide();
    m_pasteButton->hide();
    page->addLayout(buttons);

    // "SYN controler": kept for data generation, never shown.
    auto* syncRow = new QHBoxLayout;
    m_syncCheck = new QCheckBox(this);
    m_syncLabel = new QLabel(this);
    syncRow->addWidget(m_syncCheck);
    syncRow->addWidget(m_syncLabel, 1);
    m_syncCheck->hide();
    m_syncLabel->hide();
    page->addLayout(syncRow);
    page->addStretch(1);

    // textChanged also fires for setText, so ShowPort raises m_showingPort to keep the engine's
    // own value from being sent back to it as if it were typed.
    connect(m_portEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_showingPort)
            m_engine.SetPortValue(PortFromText(text));
    });
    connect(m_portSpin, &CUpDownControl::DeltaPos, this, &CLinePanel::OnDeltaPosPort);
    connect(m_openButton, &QPushButton::clicked, this, &CLinePanel::OnOpen);
    connect(m_saveButton, &QPushButton::clicked, this, &CLinePanel::OnSave);
    connect(m_undoButton, &QPushButton::clicked, this, &CLinePanel::OnUndo);
    connect(m_resetButton, &QPushButton::clicked, this, &CLinePanel::OnReset);
    connect(m_deleteButton, &QPushButton::clicked, this, &CLinePanel::OnDelete);
    connect(m_copyButton, &QPushButton::clicked, this, &CLinePanel::OnCopy);
    connect(m_pasteButton, &QPushButton::clicked, this, &CLinePanel::OnPaste);
    // UpdateData(false) can set off this signal as well; it then only stores the value the box was
    // just given.
    connect(m_syncCheck, &QCheckBox::toggled, this, [this] { UpdateData(true); });
}

void CLinePanel::OnInitDialog()
{
    ShowPort();
    ApplyLanguageTexts();
    // This has to follow ApplyLanguageTexts, which writes the captions of the same four buttons
    // and would overwrite these.
    if (theApp.m_language != LangSimplifiedChinese) {
        m_copyButton->setText(QStringLiteral("Copy"));
        m_pasteButton->setText(QStringLiteral("Paste"));
        m_openButton->setText(QStringLiteral("Open"));
        m_saveButton->setText(QStringLiteral("Save"));
    }
    UpdateData(false);
}

void CLinePanel::ApplyLanguageTexts()
{
    using namespace LinePanelText;
    setWindowTitle(WindowTitle(m_engine.Mode()));
    m_toolGroup->setTitle(ControlLabel(Control::ToolGroup));
    m_portLabel->setText(ControlLabel(Control::Port));
    m_syncLabel->setText(ControlLabel(Control::SyncController));
    m_copyButton->setText(ControlLabel(Control::Copy));
    m_openButton->setText(ControlLabel(Control::Open));
    m_saveButton->setText(ControlLabel(Control::Save));
    m_pasteButton->setText(ControlLabel(Control::Paste));
    m_resetButton->setText(ControlLabel(Control::Reset));
    m_deleteButton->setText(ControlLabel(Control::Delete));
    m_undoButton->setText(ControlLabel(Control::Undo));

    const std::pair<int, Tip> tips[] = {
        {CmdWiringMovePixel, Tip::MovePixel},         {CmdWiringInsertPixel, Tip::InsertPixel},
        {CmdWiringRangeCopy, Tip::RangeCopy},         {CmdWiringLoadBackground, Tip::LoadBackground},
        {CmdWiringResetTools, Tip::ResetTools},       {CmdWiringMoveBackground, Tip::MoveBackground},
    };
    // at() throws for an id without an action, so each command in this table must also be in one
    // of the MakeToolBar lists.
    for (const auto& [id, tip] : tips)
        m_actions.at(id)->setToolTip(ToolTip(tip));
    m_portEdit->setToolTip(ToolTip(Tip::Port));
    m_portSpin->setToolTip(ToolTip(Tip::PortSpin));
    m_palette->setToolTip(ToolTip(Tip::Palette));
}

QAction* CLinePanel::ToolAction(int commandId) const
{
    const auto it = m_actions.find(commandId);
    return it == m_actions.end() ? nullptr : it->second;
}

QRect CLinePanel::PaletteRect() const
{
    return QRect(m_palette->mapTo(this, QPoint(0, 0)), m_palette->size());
}

// The two background commands count as handled even when no view is linked. The remaining ids,
// including the tool reset of bar C, are left to the engine, whose answer is returned.
bool CLinePanel::OnCommand(int commandId)
{
    switch (commandId) {
    case CmdWiringLoadBackground:
        if (m_viewLink)
            m_viewLink->LoadWiringBackground();
        return true;
    // The check state is read, not flipped, so a caller other than the button passes on whatever
    // state the button has at that moment.
    case CmdWiringMoveBackground:
        // The button keeps the check state the click gave it.
        if (m_viewLink)
            m_viewLink->SetMoveBackground(m_actions.at(commandId)->isChecked());
        return true;
    default:
        return m_engine.OnToolCommand(commandId);
    }
}

void CLinePanel::OnDeltaPosPort(int delta)
{
    m_engine.StepPort(delta);
}

void CLinePanel::OnKillFocusPort()
{
    // A refused port can bring up a message box, and both the box and the setFocus below move the
    // focus. The flag keeps a second check from starting while the first is still running.
    if (m_checkingPort)
        return;
    m_checkingPort = true;
    if (!m_engine.CheckPortOnLeave()) {
        m_portEdit->setFocus(Qt::OtherFocusReason);
        m_portEdit->selectAll();
    }
    m_checkingPort = false;
}

void CLinePanel::OnLButtonDown(const QPoint& pt)
{
    // The point is not tested here; presses beside the palette are passed on too, together with
    // the rectangle needed to tell them apart.
    m_engine.OnPaletteClick(PaletteRect(), pt);
}

void CLinePanel::UpdateData(bool save)
{
    if (save)
        m_syncController = m_syncCheck->isChecked();
    else
        m_syncCheck->setChecked(m_syncController);
}

void CLinePanel::ShowPort()
{
    const QString text = QString::number(m_engine.PortValue());
    // Text that already matches is left alone, because setText would move the cursor to its end.
    // For port 7 the text "007" does not match and becomes "7".
    if (m_portEdit->text() == text)
        return;
    m_showingPort = true;
    m_portEdit->setText(text);
    m_showingPort = false;
}

bool CLinePanel::KeepsFocus(const QWidget* focused) const
{
    // Moving the mouse over the page does not interrupt typing in the port edit. With any other
    // control focused, or none, the focus goes to the main window.
    return focused && focused == m_portEdit;
}

bool CLinePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The edit's events arrive here because SteerFocusOnHover installed this panel as the filter
    // of its child widgets.
    if (watched == m_portEdit && event->type() == QEvent::FocusOut) {
        // The check runs after the focus change has settled, so that its message box
        // does not fight the change; leaving the window or opening a menu is no leave.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] {
                // The focus may be back in the edit by the time the timer fires, and then the port
                // was not left. With the panel as its context object, the call is dropped if the
                // panel is destroyed first.
                if (!m_portEdit->hasFocus())
                    OnKillFocusPort();
            });
    }
    // The base filter must still see the event, since it does the focus steering on hover.
    return CHostedPanel::eventFilter(watched, event);
}

// Reached by presses on the bare page and by those its child widgets ignore. They take the same
// route as presses on the palette.
void CLinePanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown(event->position().toPoint());
        event->accept();
        return;
    }
    CHostedPanel::mousePressEvent(event);
}

// --- what the engine asks of the windows ----------------------------------------------

void CLinePanel::RepaintView()
{
    InvalidateGridView();
}

void CLinePanel::FocusView()
{
    GiveFocusToMainWindow();
}

void CLinePanel::StartPastePreview()
{
    // Without a linked view the request is dropped silently.
    if (m_viewLink)
        m_viewLink->StartPastePreview();
}

void CLinePanel::ToolButtonsChanged()
{
    // Bars A and B show the engine's checked tool; bar C keeps its own states.
    const int checked = m_engine.CheckedToolCommand();
    // By the ids noted in the header the loop runs from 32903 to 32910, and 32904 has no button,
    // hence the null check. When the checked command lies outside this range, both bars end up
    // with nothing checked.
    for (int id = CmdWiringMovePixel; id <= CmdWiringHiddenTool4; ++id) {
        if (QAction* action = ToolAction(id)) {
            action->setEnabled(true);
            action->setChecked(id == checked);
        }
    }
}

void CLinePanel::ShowStatus(const QString& text)
{
    if (theApp.m_pMainFrameLink)
        theApp.m_pMainFrameLink->SetStatusPaneText(0, text);
}

void CLinePanel::PortOrModeChanged()
{
    ShowPort();
    setWindowTitle(LinePanelText::WindowTitle(m_engine.Mode()));
}

void CLinePanel::OnWiringReplaced()
{
    // The engine goes first, because ToolButtonsChanged reads the checked tool from it.
    m_engine.OnWiringReplaced();
    ToolButtonsChanged();
}

void CLinePanel::ListenTo(CQuorvelDoc& doc)
{
    // The direct connection runs the slot inside the emit, so the engine has dealt with the change
    // before the document's code continues. A second call for the same document would make the
    // slot run twice per signal.
    connect(&doc, &CQuorvelDoc::wiringReplaced, this, &CLinePanel::OnWiringReplaced, Qt::DirectConnection);
}
