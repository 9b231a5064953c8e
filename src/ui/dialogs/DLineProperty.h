#pragma once
// The drawing-attribute property sheet of the canvas: a modeless tool window with the
// "Style" and "Color " pages, created hidden. Closing only hides it; a double-click
// rolls it up to a thirteenth of its height and back.
#include "canvas/CanvasEngine.h"

#include <QDialog>

class CDLineDlg1;
class CDLineDlg2;
class QTabWidget;

// The roll-up state of the sheet: true while it shows at full height.
extern bool g_propertySheetExpanded;

class CDLineProperty : public QDialog
{
    Q_OBJECT
public:
    explicit CDLineProperty(QWidget* parent = nullptr);

    // The attributes the pages give new objects, and the eyedropper's state.
    CanvasSheetValues Values() const;
    // The pages show values taken from an object (copy style, eyedropper).
    void SetValues(const CanvasSheetValues& values);
    // Rolls the sheet up (height / 13 + 1) or back ((height - 1) x 13).
    void ToggleRolledUp();
    void ApplyLanguage();

    CDLineDlg1* m_pStylePage = nullptr;
    CDLineDlg2* m_pColorPage = nullptr;

signals:
    // The close box hid the sheet.
    void sheetClosed();
    // A page changed a value.
    void valuesChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QTabWidget* m_tabs = nullptr;
};
