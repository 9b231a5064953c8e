/*
 * Lays a real text field over the canvas and keeps it in step with the CTextEditBox base. Typing
 * goes from the field through textChanged and UpdateData to the base; text set by code goes to the
 * base first and then to the field with its signals blocked, so it does not travel back. A new
 * rectangle also goes to the base first, and PlaceField then turns it into viewport coordinates.
 * InstallTextEditWindows registers the factory that creates these boxes for a view.
 */
#include "ui/view/TextEditWindow.h"

#include "app/CommandIds.h"
#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "ui/dialogs/AreaDlg.h"
#include "ui/view/PennaroView.h"
#include "ui/widgets/PopupMenu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>

namespace {

struct BoxMenuItem
{
    int command;
    const char* key;
    const char* text;
};

// Menu 331 of the edit box; a zero command is a separator.
constexpr BoxMenuItem kBoxMenu[] = {
    {CmdTextBoxUndo, "Undo", "撤消(&U)"},
    {0, nullptr, nullptr},
    {CmdTextBoxCut, "Cut", "剪切(&T)"},
    {CmdTextBoxCopy, "Copy", "复制(&C)"},
    {CmdTextBoxPaste, "Paste", "粘贴(&P)"},
    {CmdCanvasDelete, "Delete", "删除(&D)"},
    {0, nullptr, nullptr},
    {CmdTextBoxSelectAll, "SelectAll", "全选(&A)"},
    {0, nullptr, nullptr},
    {CmdTextBoxMove, "MoveBox", "移动编辑框(&M)"},
    {CmdTextBoxSize, "BoxSize", "设置编辑框大小(&S)"},
};

}  // namespace

// The field keeps a reference to its box, so the box must outlive it; the box's destructor deletes
// the field for that reason.
CTextEditField::CTextEditField(CTextEditWindow& box, QWidget* parent) : QPlainTextEdit(parent), m_box(box)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { m_box.UpdateData(); });
}

// False means the command is not one of the field's, so the caller can offer it elsewhere.
bool CTextEditField::OnCommand(int command)
{
    switch (command) {
    case CmdTextBoxUndo: undo(); return true;
    case CmdTextBoxCut: cut(); return true;
    case CmdTextBoxCopy: copy(); return true;
    case CmdTextBoxPaste: paste(); return true;
    case CmdCanvasDelete: textCursor().removeSelectedText(); return true;
    case CmdTextBoxSelectAll:
        selectAll();
        ensureCursorVisible();
        return true;
    case CmdTextBoxMove: m_box.m_moveMode = !m_box.m_moveMode; return true;
    case CmdTextBoxSize: m_box.AskSize(); return true;
    default: return false;
    }
}

void CTextEditField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setTitle(QStringLiteral("TextEdit"));
    for (const BoxMenuItem& item : kBoxMenu) {
        if (!item.command) {
            menu.addSeparator();
            continue;
        }
        // The built-in text contains Chinese characters and is read as UTF-8; the key is plain
        // ASCII.
        QAction* action = menu.addAction(LookupText(TextRule::ByLanguage, QStringLiteral("TextEdit"),
                                                    QString::fromLatin1(item.key), QString::fromUtf8(item.text)));
        action->setData(item.command);
        if (item.command == CmdTextBoxMove) {
            action->setCheckable(true);
            action->setChecked(m_box.m_moveMode);
        }
    }
    // The field can be destroyed while the menu runs (the object may close its box).
    QPointer<CTextEditField> alive(this);
    QAction* chosen = RunPopupMenu(menu, event->globalPos());
    if (chosen && alive)
        OnCommand(chosen->data().toInt());
}

void CTextEditField::mousePressEvent(QMouseEvent* event)
{
    // Stored before the base class handles the press, relative to the field's viewport.
    m_box.m_downPoint = event->position().toPoint();
    QPlainTextEdit::mousePressEvent(event);
}

CTextEditWindow::CTextEditWindow(CPennaroView* view) : m_view(view) {}

// The field is a child of the view's viewport, not of this box, and would stay on the canvas if it
// were not deleted here.
CTextEditWindow::~CTextEditWindow() { delete m_field.data(); }

bool CTextEditWindow::Create(const CRect& deviceRect, bool visible)
{
    // A repeated Create replaces the field instead of adding a second one. Without a view the call
    // then ends with false.
    delete m_field.data();
    if (!m_view)
        return false;
    CTextEditBox::Create(deviceRect, visible);
    m_field = new CTextEditField(*this, m_view->viewport());
    {
        // Filling in the text would otherwise count as typing and run UpdateData.
        const QSignalBlocker quiet(m_field.data());
        m_field->setPlainText(GetWindowText());
    }
    m_field->setFont(ToQFont(TextFont()));
    // The box stays over its place on the canvas while the view scrolls.
    for (QScrollBar* bar : {m_view->horizontalScrollBar(), m_view->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, m_field.data(), [this] { PlaceField(); });
    // Placed before it becomes visible, so it does not show up at a default position first.
    PlaceField();
    m_field->setVisible(visible);
    if (visible)
        m_field->setFocus();
    return true;
}

void CTextEditWindow::DestroyWindow()
{
    CTextEditBox::DestroyWindow();
    delete m_field.data();
}

void CTextEditWindow::ShowWindow(bool show)
{
    CTextEditBox::ShowWindow(show);
    if (m_field) {
        m_field->setVisible(show);
        if (show)
            m_field->setFocus();
    }
}

void CTextEditWindow::MoveWindow(const CRect& deviceRect)
{
    // The base takes the rectangle first, because PlaceField reads it back through WindowRect.
    CTextEditBox::MoveWindow(deviceRect);
    PlaceField();
}

void CTextEditWindow::SetWindowText(const QString& text)
{
    CTextEditBox::SetWindowText(text);
    // Equal text is not set again, since setPlainText resets the cursor and the undo history.
    if (m_field && m_field->toPlainText() != text) {
        const QSignalBlocker quiet(m_field.data());
        m_field->setPlainText(text);
    }
}

void CTextEditWindow::SetTextFont(const LogFont& font)
{
    CTextEditBox::SetTextFont(font);
    if (m_field)
        m_field->setFont(ToQFont(font));
}

void CTextEditWindow::UpdateData()
{
    // Calls the base version directly, as the field already holds this text and needs no update.
    if (m_field)
        CTextEditBox::SetWindowText(m_field->toPlainText());
}

void CTextEditWindow::AskSize()
{
    if (!HasWindow())
        return;
    const CRect r = WindowRect();
    CAreaDlg dialog(m_field);
    dialog.m_width = r.Width();
    dialog.m_height = r.Height();
    dialog.m_originEditable = false;
    dialog.OnInitDialog();
    // A box larger than the canvas helps nobody, and an unbounded size would run the
    // box's far edge past the integer range; an empty box could not be reached again.
    const QSize canvas = m_view ? m_view->Engine().Screen().size() : QSize();
    // Without a view the canvas size is the invalid (-1, -1); the inner maximum then makes the
    // range 1 to 1 instead of turning it upside down.
    dialog.m_widthEdit->setRange(1, std::max(1, canvas.width()));
    dialog.m_heightEdit->setRange(1, std::max(1, canvas.height()));
    if (RunModal(&dialog) != QDialog::Accepted)
        return;
    // Limited once more, so the rectangle does not depend on the spin boxes alone: on a canvas 800
    // wide, 1200 becomes 800.
    dialog.m_width = std::clamp(dialog.m_width, 1, std::max(1, canvas.width()));
    dialog.m_height = std::clamp(dialog.m_height, 1, std::max(1, canvas.height()));
    // The top left corner stays. From (30, 20), a size of 200 by 80 gives the edges 230 and 100.
    MoveWindow(CRect{m_pos.x(), m_pos.y(), m_pos.x() + dialog.m_width, m_pos.y() + dialog.m_height});
}

// The box's rectangle is in the view's device units (canvas pixels); the field
// sits in the viewport, which shows the canvas from the scroll position.
void CTextEditWindow::PlaceField()
{
    if (!m_field || !m_view)
        return;
    const CRect r = WindowRect();
    // A box at canvas point (300, 200) with the view scrolled to (100, 50) sits at (200, 150) in
    // the viewport. Scrolled past, the coordinates turn negative.
    const QPoint topLeft = QPoint(r.left, r.top) - m_view->ScrollPosition();
    m_field->setGeometry(topLeft.x(), topLeft.y(), r.Width(), r.Height());
}

void InstallTextEditWindows(CPennaroView* view)
{
    // A null view removes the factory by setting an empty one.
    if (!view) {
        SetTextEditBoxFactory({});
        return;
    }
    // The factory can be called after the view is gone, so it holds a guarded pointer and returns
    // null in that case.
    QPointer<CPennaroView> guarded(view);
    SetTextEditBoxFactory([guarded]() -> std::unique_ptr<CTextEditBox> {
        if (!guarded)
            return nullptr;
        return std::make_unique<CTextEditWindow>(guarded.data());
    });
}
