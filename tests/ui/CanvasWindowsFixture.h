/*
 * Sets up a shown canvas view over a 300 by 240 document, with a toolbox whose buttons are pressed
 * by command id. A press goes through the toolbox to the view, and tests read the outcome from the
 * view's engine and model or from the host's own sheet. The host is installed as the main window
 * before the view and toolbox are made, and is withdrawn only after both are gone.
 */
#pragma once
// A canvas view with the windows the main window gives it: the toolbox, the
// property sheet and the text toolbar, reached through a small main-window host.
#include "CanvasViewClicks.h"
#include "app/CommandIds.h"
#include "canvas/DocumentCanvas.h"
#include "support/AppFixture.h"
#include "support/RecordingLinks.h"
#include "ui/dialogs/DLineProperty.h"
#include "ui/view/DlgHandImg.h"
#include "ui/view/PennaroView.h"
#include "ui/widgets/MainWindowHost.h"
#include "ui/widgets/TextFontBar.h"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

class CanvasWindowsHost : public MainWindowHost
{
public:
    QWidget* Window() override { return nullptr; }
    QWidget* FocusTarget() override { return nullptr; }
    bool SendCommand(int) override { return false; }
    bool IsCommandEnabled(int) override { return true; }
    void OnEditCut() override {}
    void OnEditDelete() override {}
    CLinePanel* LinePanel() override { return nullptr; }
    CPaletteBar* PaletteBar() override { return nullptr; }
    // Goes by the sheet's real visibility and keeps no flag, so after the sheet is closed by
    // itself the next toggle shows it again.
    void TogglePropertySheet() override { sheet.setVisible(!sheet.isVisible()); }
    CDLineProperty* PropertySheet() override { return &sheet; }
    CTextFontBar* TextFontBar() override { return &textBar; }
    void ShowTextToolBar(bool show) override { textBar.setVisible(show); }

    CDLineProperty sheet;
    CTextFontBar textBar;
};

class CanvasWindowsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        CCanvasModel& model = DocumentCanvas(MakeDocument());
        model.m_canvasSize = QSize(300, 240);
        model.m_canvasOrigin = QPoint(-150, -120);
        theApp.m_pMainFrameLink = &mainFrame;
        host = std::make_unique<CanvasWindowsHost>();
        SetMainWindow(host.get());
        view = std::make_unique<CPennaroView>(*m_doc);
        view->resize(320, 260);
        view->show();
        view->OnInitialUpdate();
        // Home brings the view to its top-left scroll position, which W() relies on: logical (-50,
        // 0) is then window point (100, 120).
        QTest::keyClick(view.get(), Qt::Key_Home);
        toolbox = std::make_unique<CDlgHandImg>();
    }
    void TearDown() override
    {
        // Released by hand in reverse order of creation, because the members' own destructors
        // would run only after the base TearDown.
        toolbox.reset();
        view.reset();
        SetMainWindow(nullptr);
        host.reset();
        theApp.m_pMainFrameLink = nullptr;
        AppFixture::TearDown();
    }
    QWidget* Port() { return view->viewport(); }
    static QPoint W(int x, int y) { return CanvasWindowPoint(x, y); }
    void Click(QPoint window) { ClickAt(Port(), window); }
    void Press(int command) { toolbox->Button(command)->click(); }
    CCanvasModel& Model() { return view->Engine().Model(); }
    CDLineProperty& Sheet() { return host->sheet; }

    RecordingMainFrame mainFrame;
    std::unique_ptr<CanvasWindowsHost> host;
    std::unique_ptr<CPennaroView> view;
    std::unique_ptr<CDlgHandImg> toolbox;
};
