#pragma once
// A dialog that lives inside a bar or a tab page rather than in a window of its
// own. It never closes: Enter gives the keyboard focus back to the main window
// (which passes it on to the grid view), Esc does nothing.
#include <QDialog>

class CBarPanel : public QDialog
{
    Q_OBJECT
public:
    explicit CBarPanel(QWidget* parent = nullptr);

    virtual void OnOK();
    virtual void OnCancel();

    // Enter and Esc come here instead of closing the panel.
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Gives the keyboard focus to the main window's central widget (the grid view), or
// to the main window itself; nothing when there is no main window.
void FocusMainWindow();
