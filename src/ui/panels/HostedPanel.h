#pragma once
// Panels that live in the main window's bars (the colour bar, the hand panel, the
// play strip) never close: Enter gives the keyboard focus back to the main window
// and Esc does nothing. When the mouse moves over such a panel or one of its
// controls the focus goes back to the main window too, so that the editing keys
// keep reaching the grid view; a panel names the controls that keep the focus.
#include <QWidget>

class CHostedPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CHostedPanel(QWidget* parent = nullptr);

    // Enter: the keyboard focus goes to the main window.
    void OnOK();
    // Esc: nothing.
    virtual void OnCancel() {}

protected:
    // Watches the panel and every control it holds now for the mouse.
    void SteerFocusOnHover();
    // The mouse moved over the panel: the focus goes back unless a control that
    // keeps it has the focus.
    void OnSetCursor();
    // True when the focused control keeps the focus while the mouse is over the panel.
    virtual bool KeepsFocus(const QWidget* focused) const;

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The widget that takes the keyboard focus "of the main window": the grid view
// registers itself (null unregisters); without one the main window takes it.
void SetMainFocusWidget(QWidget* widget);
QWidget* MainFocusWidget();
// The widget registered with SetMainFocusWidget, or null.
QWidget* RegisteredMainFocusWidget();
// Gives the keyboard focus to the main window (its grid view).
void GiveFocusToMainWindow();
// Repaints the grid view: the document's views and the registered widget.
void InvalidateGridView();
