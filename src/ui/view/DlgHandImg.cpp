/*
 * Builds a toolbox of canvas buttons at fixed positions and routes their clicks to the canvas
 * view, the property sheet or the hand panel. AddStrip creates the buttons and files them in
 * m_buttons under their command id; everything else finds them by that id, so the strips must be
 * built before any other step of the constructor. Clicks and commands sent from outside both go
 * through OnCommand. The toolbox registers itself in theApp for as long as it lives, and looks up
 * the view again for each command because there may be none.
 */
#include "ui/view/DlgHandImg.h"

#include "app/CommandIds.h"
#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "ui/dialogs/DLineProperty.h"
#include "ui/panels/HandPanel.h"
#include "ui/view/PennaroView.h"
#include "ui/widgets/MainWindowHost.h"

#include <QToolButton>
#include <array>

namespace {

constexpr int kButtonSize = 36;
constexpr int kStripWidth = 160;

// The thirteen tool buttons: choosing one unchecks the others.
constexpr std::array<int, 13> kToolCommands = {
    CmdCanvasToolLine,    CmdCanvasToolCurve,      CmdCanvasToolRoundRectangle, CmdCanvasToolRectangle,
    CmdCanvasToolEllipse, CmdCanvasToolEllipticArc, CmdCanvasToolCircle,        CmdCanvasToolCircularArc,
    CmdCanvasToolPolygon, CmdCanvasToolBezier,     CmdCanvasToolText,           CmdCanvasToolRotEllipse,
    CmdCanvasToolSelect};

bool IsToolCommand(int command)
{
    for (int tool : kToolCommands)
        if (tool == command)
            return true;
    return false;
}

// Push buttons; every other button is a check button. The line tool is checkable
// too, so that it shows pressed like the other tools.
bool IsPushButton(int command)
{
    switch (command) {
    case CmdCanvasToolNone:
    case CmdCanvasToFrame:
    case CmdCanvasSize:
    case CmdCanvasRedraw:
    case CmdCanvasUndo:
    case CmdCanvasRedo: return true;
    default: return false;
    }
}

struct ButtonText
{
    int command;
    const char* key;
    const char* label;    // the short text on the button
    const char* tooltip;  // built-in (Chinese) tooltip
};

// Each command listed here needs a button from AddStrip. ApplyLanguage indexes m_buttons directly,
// and a missing id would yield a null button that is then used.
constexpr ButtonText kTexts[] = {
    {CmdCanvasToolLine, "Line", "╱", "直线"},
    {CmdCanvasToolCurve, "Curve", "∿", "曲线"},
    {CmdCanvasToolRoundRectangle, "RoundRectangle", "▢", "圆角矩形"},
    {CmdCanvasToolRectangle, "Rectangle", "□", "矩形"},
    {CmdCanvasToolEllipse, "Ellipse", "⊂⊃", "椭圆"},
    {CmdCanvasToolEllipticArc, "EllipseArc", "◠", "椭圆弧"},
    {CmdCanvasToolCircle, "Circle", "○", "圆"},
    {CmdCanvasToolCircularArc, "RoundArc", "⌒", "圆弧"},
    {CmdCanvasToolPolygon, "Polygon", "⬠", "多边形"},
    {CmdCanvasToolBezier, "PolyBezier", "§", "贝塞尔曲线"},
    {CmdCanvasToolText, "Text", "A", "文字"},
    {CmdCanvasToolRotEllipse, "LiEllipse", "⊘", "可旋转椭圆"},
    {CmdCanvasToolSelect, "Select", "↖", "选择"},
    {CmdCanvasToolNone, "None", "✕", "无工具"},
    {CmdCanvasToFrame, "ToFrame", "▦", "转为帧"},
    {CmdCanvasCopyStyle, "CopyStyle", "✎", "复制样式"},
    {CmdCanvasSize, "CanvasSize", "⇲", "画布大小"},
    {CmdCanvasRedraw, "Redraw", "⟳", "重画"},
    {CmdCanvasMouseCapture, "MouseCapture", "⊕", "捕获鼠标"},
    {CmdCanvasPropertySheet, "PropertySheet", "☰", "属性页"},
    {CmdCanvasAxes, "Axes", "✛", "坐标轴"},
    {CmdCanvasUndo, "Undo", "↶", "撤消"},
    {CmdCanvasRedo, "Redo", "↷", "重做"},
};

}  // namespace

CDlgHandImg::CDlgHandImg(QWidget* parent) : QWidget(parent)
{
    theApp.m_pDlgHandImg = this;
    setObjectName(QStringLiteral("CanvasToolbox"));
    // The last strip starts at y 290, so 290 + 36 = 326 is its lower edge.
    setMinimumSize(kStripWidth, 290 + kButtonSize);
    AddStrip(316, 14, {CmdCanvasToolLine, CmdCanvasToolCurve, CmdCanvasToolRoundRectangle, CmdCanvasToolRectangle});
    AddStrip(318, 60,
             {CmdCanvasToolEllipse, CmdCanvasToolEllipticArc, CmdCanvasToolCircle, CmdCanvasToolCircularArc});
    AddStrip(320, 106, {CmdCanvasToolPolygon, CmdCanvasToolBezier, CmdCanvasToolText, CmdCanvasToolRotEllipse});
    AddStrip(322, 150, {CmdCanvasToolSelect, CmdCanvasToolNone, CmdCanvasToFrame});
    AddStrip(324, 250, {CmdCanvasCopyStyle, CmdCanvasSize, CmdCanvasRedraw, CmdCanvasMouseCapture});
    AddStrip(328, 290, {CmdCanvasPropertySheet, CmdCanvasAxes, CmdCanvasUndo, CmdCanvasRedo});
    // The view starts with mouse capture and axes on, and nothing to undo.
    m_buttons[CmdCanvasMouseCapture]->setChecked(true);
    m_buttons[CmdCanvasAxes]->setChecked(true);
    SetUndoButtons(false, false);
    ApplyLanguage();
    ConnectSheet();
}

// Clears the pointer only while it still names this toolbox, so that one registered later is not
// lost.
CDlgHandImg::~CDlgHandImg()
{
    if (theApp.m_pDlgHandImg == this)
        theApp.m_pDlgHandImg = nullptr;
}

// Places the buttons side by side without a layout, at x 0, 36, 72 and 108 for a strip of four.
// The strip id is kept only as a property on each button.
void CDlgHandImg::AddStrip(int stripId, int y, std::initializer_list<int> commands)
{
    int x = 0;
    for (int command : commands) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("CanvasButton%1").arg(command));
        button->setProperty("strip", stripId);
        button->setAutoRaise(true);
        // Must agree with how the command is used: setChecked has no effect on a button that is
        // not checkable.
        button->setCheckable(!IsPushButton(command));
        button->setGeometry(x, y, kButtonSize, kButtonSize);
        // The command is captured by value, as the loop variable is gone by the time of a click.
        connect(button, &QToolButton::clicked, this, [this, command] { OnCommand(command); });
        m_buttons[command] = button;
        x += kButtonSize;
    }
}

void CDlgHandImg::ApplyLanguage()
{
    for (const ButtonText& text : kTexts) {
        QToolButton* button = m_buttons[text.command];
        button->setText(QString::fromUtf8(text.label));
        button->setToolTip(LookupText(TextRule::ByLanguageConverted, "CanvasToolbox", QString::fromLatin1(text.key),
                                      QString::fromUtf8(text.tooltip)));
    }
}

// Without a main window or a sheet at this moment nothing is connected, and closing the sheet then
// leaves its button as it is.
void CDlgHandImg::ConnectSheet()
{
    MainWindowHost* host = TheMainWindow();
    if (CDLineProperty* sheet = host ? host->PropertySheet() : nullptr)
        connect(sheet, &CDLineProperty::sheetClosed, this, &CDlgHandImg::UncheckPropertySheet);
}

QToolButton* CDlgHandImg::Button(int command) const
{
    // Uses find rather than indexing, so asking for an unknown command gives null and adds no
    // empty entry to the map.
    auto it = m_buttons.find(command);
    return it == m_buttons.end() ? nullptr : it->second;
}

// Also checks the chosen tool again when it was clicked while already pressed, since that click
// has just toggled it off. CmdCanvasToolNone matches no entry of the list and so releases all
// thirteen. setChecked does not emit clicked, so OnCommand is not entered again.
void CDlgHandImg::CheckOnlyTool(int command)
{
    for (int tool : kToolCommands)
        m_buttons[tool]->setChecked(tool == command);
}

// Returns whether the command belongs to the toolbox, not whether it had an effect: a known
// command gives true even when there is no view, main window or hand panel to carry it out.
bool CDlgHandImg::OnCommand(int command)
{
    CPennaroView* view = theApp.m_pCanvasView;
    if (IsToolCommand(command) || command == CmdCanvasToolNone) {
        if (view)
            view->OnCommand(command);
        // Runs without a view too, and for commands that came from outside, where no click has
        // changed a button.
        CheckOnlyTool(command);
        return true;
    }
    switch (command) {
    case CmdCanvasCopyStyle:
    case CmdCanvasSize:
    case CmdCanvasRedraw:
    case CmdCanvasMouseCapture:
    case CmdCanvasAxes:
    case CmdCanvasUndo:
    case CmdCanvasRedo:
    case CmdCanvasToFrame:
        if (view)
            view->OnCommand(command);
        return true;
    case CmdCanvasPropertySheet:
        // The click itself has already flipped the button's check mark; this only switches the
        // sheet.
        if (MainWindowHost* host = TheMainWindow())
            host->TogglePropertySheet();
        return true;
    case CmdTextBoxSize:
        // From outside only: the grid editor's pen switch, as the hand panel's button.
        if (theApp.m_pHandPanel)
            theApp.m_pHandPanel->OnPenToggle();
        return true;
    case CmdCanvasReserved1:
    case CmdTextBoxMove:
    case CmdCanvasReserved2:
    case CmdCanvasConfirm:
    case CmdCanvasRotate:
    case CmdCanvasReserved3:
    case CmdCanvasReserved4: return true;
    default: return false;
    }
}

bool CDlgHandImg::PenCommandChecked() const
{
    // Read from theApp on each call, so the toolbox holds no copy that could fall behind the pen's
    // real state.
    return theApp.m_penOn != 0;
}

// Undo and redo are separate flags and only enable or grey the buttons. Both buttons must already
// exist, which is why the constructor calls this after the strips.
void CDlgHandImg::SetUndoButtons(bool undoEnabled, bool redoEnabled)
{
    m_buttons[CmdCanvasUndo]->setEnabled(undoEnabled);
    m_buttons[CmdCanvasRedo]->setEnabled(redoEnabled);
}

// Runs when the sheet reports that it was closed. Unchecking from code emits no clicked signal, so
// the sheet is not toggled open again.
void CDlgHandImg::UncheckPropertySheet()
{
    m_buttons[CmdCanvasPropertySheet]->setChecked(false);
}
