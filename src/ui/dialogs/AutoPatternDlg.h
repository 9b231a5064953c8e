#pragma once
// The automatic pattern dialog: eight tabs of frame generators, of which only the
// page of the chosen tab exists. Each page's OK generates a run of frames into the
// document and leaves the dialog open; Enter on the dialog itself does nothing, and
// "退出" or Esc closes it.
#include "app/Seams.h"
#include "ui/dialogs/AutoPage.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTabBar;

class CAutoPatternDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAutoPatternDlg(QWidget* parent = nullptr);
    ~CAutoPatternDlg() override;

    // Captions and title of the current language, then page 0.
    void OnInitDialog();
    // Replaces the current page by the page of the chosen tab.
    void OnSelChange(int index);

    // Enter on the dialog: the dialog stays open.
    void accept() override {}

    CAutoPage* CurrentPage() const { return m_page.get(); }

    QTabBar* m_tabCtrl = nullptr;      // 1106
    QWidget* m_pageArea = nullptr;     // the tab control's display area
    QPushButton* m_exitButton = nullptr;  // 2 "退出"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<CAutoPage> m_page;
};

// The program's runner of the dialog.
AutoPatternDialogRunner ProgramAutoPatternDialog();
