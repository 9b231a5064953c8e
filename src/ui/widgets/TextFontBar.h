#pragma once
// The text toolbar of the drawing canvas: bold, italic and underline, a list of the
// scalable font faces and a size list. Its choices reach the canvas's current text
// object as a font record; created hidden, shown while the text tool is chosen.
#include "canvas/LogFont.h"

#include <QToolBar>
#include <map>
#include <optional>

class CCanvasViewLink;
class QAction;
class QComboBox;

class CTextFontBar : public QToolBar
{
    Q_OBJECT
public:
    explicit CTextFontBar(QWidget* parent = nullptr);

    // The canvas whose current object the toolbar sets; null for none.
    void SetCanvas(CCanvasViewLink* canvas) { m_canvas = canvas; }
    CCanvasViewLink* Canvas() const { return m_canvas; }

    // The record of the chosen face, size and switches; nothing without a face.
    std::optional<LogFont> FontRecord() const;
    // The face list's choice: the open text box's initial font.
    void OnFontNameSelected();
    // The size list's choice: the current object's font, whether a box is open or not.
    void OnFontSizeSelected();
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ApplyLanguage();

    bool m_boldOff = true;
    bool m_underlineOff = true;
    bool m_italicOff = true;
    QComboBox* m_fontNameCombo = nullptr;
    QComboBox* m_fontSizeCombo = nullptr;
    QAction* m_boldAction = nullptr;
    QAction* m_italicAction = nullptr;
    QAction* m_underlineAction = nullptr;

private:
    void FillFaces();
    // Gives the record with one switch already in its new state to an open box.
    void ApplyToggled(std::optional<LogFont> record);

    CCanvasViewLink* m_canvas = nullptr;
    // List position -> the face's enumerated record.
    std::map<int, LogFont> m_fontMap;
};
