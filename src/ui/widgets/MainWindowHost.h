#pragma once
// The main window as the grid view, the panels and the dialogs see it, so that they
// reach it without depending on the window that holds them.
#include <QWidget>

class CDLineProperty;
class CLinePanel;
class CTextFontBar;
class CPaletteBar;

class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;

    // The window itself: the parent of dialogs.
    virtual QWidget* Window() = 0;
    // Where the keyboard focus goes back to (the central widget).
    virtual QWidget* FocusTarget() = 0;
    // Runs a command through the routing chain, as a menu, toolbar or key would.
    virtual bool SendCommand(int id) = 0;
    virtual bool IsCommandEnabled(int id) = 0;
    // Cut and delete of frames: the grid view takes these commands first and passes
    // them on to the main window.
    virtual void OnEditCut() = 0;
    virtual void OnEditDelete() = 0;
    virtual CLinePanel* LinePanel() = 0;
    virtual CPaletteBar* PaletteBar() = 0;
    // The canvas's property sheet: shown when hidden, hidden when shown.
    virtual void TogglePropertySheet() {}
    virtual CDLineProperty* PropertySheet() { return nullptr; }
    // The canvas's text toolbar, shown while the text tool is chosen.
    virtual CTextFontBar* TextFontBar() { return nullptr; }
    virtual void ShowTextToolBar(bool /*show*/) {}
};

// The main window of the program; null before it exists and in tests without one.
MainWindowHost* TheMainWindow();
void SetMainWindow(MainWindowHost* host);
// The parent for a dialog of the program: the main window, or none.
QWidget* MainWindowWidget();
