#pragma once
// The in-place edit box of a text object, as the object sees it: a window that
// exists or not, is shown or hidden, has a rectangle in the view's device units, a
// text with its lines, a font and a move mode. This class keeps that state itself;
// the canvas view's edit widget derives from it and mirrors each call into the
// widget, and installs its factory so that new text objects get such boxes.
#include "canvas/CanvasTypes.h"
#include "canvas/LogFont.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class CTextEditBox
{
public:
    CTextEditBox();
    virtual ~CTextEditBox() = default;

    // Creates the window (destroying one that exists) with a rectangle in device
    // units; false when it could not be created.
    virtual bool Create(const CRect& deviceRect, bool visible);
    virtual void DestroyWindow();
    bool HasWindow() const { return m_hasWindow; }
    virtual void ShowWindow(bool show);
    bool IsVisible() const { return m_hasWindow && m_visible; }
    virtual void MoveWindow(const CRect& deviceRect);
    CRect WindowRect() const { return m_rect; }

    virtual QString GetWindowText() const { return m_text; }
    virtual void SetWindowText(const QString& text) { m_text = text; }
    // The lines as the box shows them: one line per line break (an empty box has
    // one line); a carriage return before a break is not part of the line.
    virtual int GetLineCount() const;
    virtual QString GetLine(int index) const;
    // Copies the font into the box's own and shows the text in it.
    virtual void SetTextFont(const LogFont& font) { m_font = font; }
    const LogFont& TextFont() const { return m_font; }
    // Lets the widget hand its typed text to the box.
    virtual void UpdateData() {}

    bool m_moveMode = false;
    QPoint m_pos;
    QPoint m_downPoint;

private:
    bool m_hasWindow = false;
    bool m_visible = false;
    CRect m_rect;
    QString m_text;
    LogFont m_font;
};

using TextEditBoxFactory = std::function<std::unique_ptr<CTextEditBox>()>;
// The factory of the boxes of new text objects; an empty one restores the plain box.
void SetTextEditBoxFactory(TextEditBoxFactory factory);
std::unique_ptr<CTextEditBox> MakeTextEditBox();
