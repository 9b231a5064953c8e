#pragma once
// The " Line " page of the tool bar: wiring the lamps to the controller's ports.
// The page holds the port edit with its spin, the palette of the 32 port colours,
// the tool bars, the file, undo, reset and delete buttons; the tools themselves live
// in the engine. The page and the grid view's wiring mode forward their events to
// the engine and read its state back.
#include "app/PanelLinks.h"
#include "controller/LineToolEngine.h"
#include "ui/panels/HostedPanel.h"
#include "ui/panels/LineToolPrompts.h"

#include <QRect>
#include <functional>
#include <map>

class CQuorvelDoc;
class CUpDownControl;
class LineViewLink;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

// The port palette: 4 rows of 8 cells in the port colours, numbered 1 to 32. A
// press is handed to the page, which owns what a click means.
class CPortPaletteWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CPortPaletteWnd(QWidget* parent = nullptr);
    // Called with the press point in the palette's coordinates.
    void SetPressHandler(std::function<void(const QPoint&)> handler) { m_onPress = std::move(handler); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(const QPoint&)> m_onPress;
};

class CLinePanel : public CHostedPanel, public LineToolPrompts
{
    Q_OBJECT
public:
    explicit CLinePanel(QWidget* parent = nullptr);
    ~CLinePanel() override;

    CLineToolEngine& Engine() { return m_engine; }
    const CLineToolEngine& Engine() const { return m_engine; }

    // The grid view, for the paste preview and the background picture (may be null).
    void SetViewLink(LineViewLink* link) { m_viewLink = link; }

    // The texts of the current language; the main window's language switch calls it.
    void ReloadTexts() { ApplyLanguageTexts(); }
    // Window title, control labels and tool tips in the current language.
    void ApplyLanguageTexts();

    // --- handlers ---
    // A tool bar command (32903 to 32914); false for any other id.
    bool OnCommand(int commandId);
    void OnOpen() { m_engine.OnOpen(); }
    void OnSave() { m_engine.OnSave(); }
    void OnUndo() { m_engine.OnUndo(); }
    void OnReset() { m_engine.OnReset(); }
    void OnDelete() { m_engine.OnDelete(); }
    void OnCopy() { m_engine.OnCopy(); }
    void OnPaste() { m_engine.OnPaste(); }
    // The spin: delta -1 for the up arrow, +1 for the down arrow.
    void OnDeltaPosPort(int delta);
    // The port edit lost the focus: a port of 0 in wiring mode is refused and the
    // edit takes the focus back.
    void OnKillFocusPort();
    // A press on the page at pt (page coordinates): a palette cell chooses the port;
    // every press gives the grid view the focus.
    void OnLButtonDown(const QPoint& pt);
    // The check box "SYN controler" and m_syncController: read (save) or shown.
    void UpdateData(bool save = true);

    // The palette's area in the page's coordinates.
    QRect PaletteRect() const;
    // The action of a tool bar command, null for an id with no button.
    QAction* ToolAction(int commandId) const;

    // LineToolHost (messages, questions and file dialogs come from LineToolPrompts)
    void RepaintView() override;
    void FocusView() override;
    void StartPastePreview() override;
    void ToolButtonsChanged() override;
    void ShowStatus(const QString& text) override;
    void PortOrModeChanged() override;

    // The document emptied or replaced its wiring: nothing the tools remember of
    // the old wiring (copied lamps, pick, undo steps) stays.
    void OnWiringReplaced();
    // Follows the document's wiringReplaced (the main window connects it once).
    void ListenTo(CQuorvelDoc& doc);

    // Set on by data generation; not read by the page itself.
    bool m_syncController = false;

    QGroupBox* m_toolGroup = nullptr;       // 1010
    QToolBar* m_toolBarA = nullptr;         // 32903, 32905, 32906
    QToolBar* m_toolBarB = nullptr;         // 32907 to 32910, hidden
    QToolBar* m_toolBarC = nullptr;         // 32911, 32914, 32913
    QLabel* m_portLabel = nullptr;          // 1011
    QLineEdit* m_portEdit = nullptr;        // 1078
    CUpDownControl* m_portSpin = nullptr;   // 1076
    CPortPaletteWnd* m_palette = nullptr;   // the area of 1079
    QPushButton* m_openButton = nullptr;    // 1116
    QPushButton* m_saveButton = nullptr;    // 1048
    QPushButton* m_undoButton = nullptr;    // 1112
    QPushButton* m_resetButton = nullptr;   // 1081
    QPushButton* m_deleteButton = nullptr;  // 1025
    QPushButton* m_copyButton = nullptr;    // 1117, hidden
    QPushButton* m_pasteButton = nullptr;   // 1049, hidden
    QLabel* m_syncLabel = nullptr;          // 1031, hidden
    QCheckBox* m_syncCheck = nullptr;       // 1023, hidden

protected:
    bool KeepsFocus(const QWidget* focused) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    QToolBar* MakeToolBar(std::initializer_list<std::pair<int, bool>> commands);
    void ShowPort();

    CLineToolEngine m_engine;
    LineViewLink* m_viewLink = nullptr;
    std::map<int, QAction*> m_actions;
    bool m_showingPort = false;
    bool m_checkingPort = false;
};
