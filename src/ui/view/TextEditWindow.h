#pragma once
// The text object's edit box as a window: a multi-line edit over the canvas view,
// placed where the text is being typed, in the text toolbar's font, with its own
// context menu. The model box keeps the state; this class mirrors it into the edit.
#include "canvas/TextEditBox.h"

#include <QPlainTextEdit>
#include <QPointer>

class CPennaroView;
class CTextEditWindow;

// The edit widget itself; a child of the view's viewport.
class CTextEditField : public QPlainTextEdit
{
public:
    CTextEditField(CTextEditWindow& box, QWidget* parent);

    // Runs one command of the box's menu (undo, cut, copy, paste, delete, select
    // all, move mode, size); false for a command the box does not take.
    bool OnCommand(int command);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CTextEditWindow& m_box;
};

class CTextEditWindow : public CTextEditBox
{
public:
    explicit CTextEditWindow(CPennaroView* view);
    ~CTextEditWindow() override;

    bool Create(const CRect& deviceRect, bool visible) override;
    void DestroyWindow() override;
    void ShowWindow(bool show) override;
    void MoveWindow(const CRect& deviceRect) override;
    void SetWindowText(const QString& text) override;
    void SetTextFont(const LogFont& font) override;
    void UpdateData() override;

    // The edit widget while the window exists, else null.
    CTextEditField* Field() const { return m_field.data(); }
    // Asks a new size with the area dialog and moves the box to m_pos with it.
    void AskSize();

private:
    void PlaceField();

    QPointer<CPennaroView> m_view;
    QPointer<CTextEditField> m_field;
};

// Makes the canvas view's text objects get window boxes; null restores plain boxes.
void InstallTextEditWindows(CPennaroView* view);
