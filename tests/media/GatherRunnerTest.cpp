// The document's screen-sampling command: the main window is minimised while the
// dialog runs and maximised afterwards; without an X11 screen the program's source
// says that the screen cannot be read.
#include "GatherTestSupport.h"

#include "app/CommandIds.h"
#include "ui/dialogs/GatherWindowDlg.h"
#include "ui/main/GatherRunner.h"
#include "ui/main/MainFrame.h"

#include <QApplication>

namespace {

class GatherRunnerTest : public AppFixture {};

TEST_F(GatherRunnerTest, TheCommandMinimisesTheMainWindowAroundTheDialog)
{
    CQuorvelDoc& doc = MakeDocument();
    CMainFrame frame;
    frame.show();
    CurrentSeams().autoCaptureDialog = ProgramAutoCaptureDialog();
    bool minimisedDuringRun = false;
    bool dialogHadNoParent = false;
    QString caption;
    m_prompter.dialogHandlers.push_back([&](QDialog* dialog) {
        minimisedDuringRun = frame.isMinimized();
        dialogHadNoParent = dialog->parentWidget() == nullptr;
        caption = dialog->windowTitle();
        // The marker window is up while the dialog runs.
        EXPECT_NE(CGatherWindowDlg::Instance(), nullptr);
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(doc.OnCommand(CmdAutoCapture));
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1);
    EXPECT_TRUE(minimisedDuringRun);
    EXPECT_TRUE(dialogHadNoParent);
    EXPECT_EQ(caption, "视频采集");
    EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(CGatherWindowDlg::Instance(), nullptr);
}

TEST_F(GatherRunnerTest, WithoutARunnerTheCommandDoesNothing)
{
    CQuorvelDoc& doc = MakeDocument();
    CurrentSeams().autoCaptureDialog = nullptr;
    EXPECT_TRUE(doc.OnCommand(CmdAutoCapture));
    EXPECT_EQ(m_prompter.prompts.size(), 0);
}

TEST_F(GatherRunnerTest, OffscreenTheProgramsScreenCannotBeRead)
{
    QtScreenSource source;
    EXPECT_FALSE(source.CanRead());
    EXPECT_TRUE(source.Grab(QRect(0, 0, 10, 10)).isNull());
    CGatherDlg dialog;
    dialog.OnInitDialog();
    dialog.OnSample();
    EXPECT_EQ(dialog.m_state, CGatherDlg::StateIdle);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"无法读取屏幕：屏幕采样需要 X11 桌面会话。"});
}

}  // namespace
