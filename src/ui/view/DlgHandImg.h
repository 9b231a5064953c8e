#pragma once
// The canvas toolbox: six strips of picture buttons that choose the drawing tool and
// run the canvas commands of the registered canvas view; the property-sheet button
// goes to the main window. The view and the sheet set the undo, redo and sheet
// buttons back.
#include <QWidget>
#include <map>

class QToolButton;

class CDlgHandImg : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgHandImg(QWidget* parent = nullptr);
    ~CDlgHandImg() override;

    // A toolbox command; false for one the toolbox does not take.
    bool OnCommand(int command);
    // The button of a command, or null.
    QToolButton* Button(int command) const;
    // The undo and redo buttons as the canvas view's undo ring allows them.
    void SetUndoButtons(bool undoEnabled, bool redoEnabled);
    // The property-sheet button unchecked (the sheet was closed).
    void UncheckPropertySheet();
    // The grid editor's pen command is checked while the pen is on.
    bool PenCommandChecked() const;
    // The button texts in the current language.
    void ApplyLanguage();

private:
    void AddStrip(int stripId, int y, std::initializer_list<int> commands);
    void CheckOnlyTool(int command);
    void ConnectSheet();

    std::map<int, QToolButton*> m_buttons;
};
