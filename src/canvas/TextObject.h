#pragma once
// The text object: lines typed into an in-place edit box over the canvas, then
// drawn with the object's font, text colour and background. It is edited on
// creation and can be opened again by a click on its frame in select mode.
#include "canvas/Unit.h"

#include <QString>

class CText : public CUnit
{
public:
    CText();
    QByteArray ClassName() const override { return QByteArrayLiteral("CText"); }
    int Tool() const override { return ToolText; }
    // The base record, the block's height, width and origin, the text and the font.
    void Serialize(CArchive& ar) override;

    void Confirm(CCanvasDC& dc, CCanvasViewLink& view) override;
    void SetFont(const LogFont& font) override;
    void SetInitialFont(const LogFont& font) override;
    void ApplyFontToEditBox(CCanvasDC* dc) override;
    void DragTo(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    // The selection frame around the block.
    void DrawHandles(CCanvasDC& dc) override;
    // The editing steps: open, commit, drop a moved box, reopen, select.
    void OnClick(CCanvasDC& dc, CCanvasViewLink& view, int x, int y) override;
    int HitTestHandle(int x, int y) override;
    int HitTest(int x, int y) override;
    void Draw(CCanvasDC& dc) override;

    // Places the edit box with its size at the logical point (x, y).
    void PlaceEditBox(CCanvasDC& dc, CCanvasViewLink& view, int x, int y);
    CTextEditBox& EditBox() { return *m_pEditBox; }

    QString m_text;
    bool m_loaded = false;
    bool m_editCreated = false;
    int m_width = 0;
    int m_height = 0;
    QPoint m_origin;

private:
    struct LineStats
    {
        int longest = 0;
        int count = 0;
    };
    // Draws the edit box's lines at the origin; answers the longest line in
    // characters and the number of lines.
    LineStats DrawLines(CCanvasDC& dc);
    // The focus rectangle of the edit box placed at origin; drawing it twice removes it.
    void DrawEditFocus(CCanvasDC& dc, QPoint origin);
    // The block's m_width x m_height rectangle with its top-left corner at topLeft.
    CRect BlockAt(QPoint topLeft) const;
    // The edit window's size in logical units.
    QSize EditBoxSize(CCanvasDC& dc) const;
    void CommitEdit(CCanvasDC& dc, CCanvasViewLink& view);
    void DropMovedBox(CCanvasDC& dc, CCanvasViewLink& view, QPoint click);
    void Reopen(CCanvasDC& dc, CCanvasViewLink& view);
};
